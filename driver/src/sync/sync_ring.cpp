/*
 * SyncHead marks the oldest event and SyncTail the newest; SyncCount tells an empty ring from a
 * full one, where both indices relate alike.
 */
#include "sync/sync_ring.h"

// Never destroyed: the worker and the timer's dispatch may still use it while the process exits.
std::array<TsyncItem, SyncCapacity + 1>& SyncItems = *new std::array<TsyncItem, SyncCapacity + 1>;
int32_t SyncCount = 0;
int32_t SyncHead = 1;
int32_t SyncTail = 0;

namespace {
int32_t next_slot(int32_t index) { return index == SyncCapacity ? 1 : index + 1; }
}  // namespace

void ClearSyncItem(TsyncItem& item) {
  item.Code = 0;
  item.Text.clear();
}

void ResetSyncQueue() {
  for (TsyncItem& item : SyncItems) ClearSyncItem(item);
  SyncCount = 0;
  SyncHead = 1;
  SyncTail = 0;
}

void PushSync(int32_t code, const std::string& text) {
  SyncTail = next_slot(SyncTail);
  // With tail 5 wrapping to 1 on a full ring, the head moves on to 2 and the count stays 5.
  if (SyncCount == SyncCapacity)
    SyncHead = next_slot(SyncHead);
  else
    ++SyncCount;
  SyncItems[SyncTail].Code = code;
  SyncItems[SyncTail].Text = text;
}

void PopSync(int32_t& code, std::string& text) {
  TsyncItem& head = SyncItems[SyncHead];
  code = head.Code;
  text = head.Text;
  ClearSyncItem(head);
  // Taking the last event restores head 1 and tail 0.
  if (SyncCount <= 1) {
    ResetSyncQueue();
  } else {
    --SyncCount;
    SyncHead = next_slot(SyncHead);
  }
}
