// The board-to-host ring: (code, text) events that the worker pushes and the dispatcher pops on
// the GUI thread while the worker waits in a synchronised call, so the two never overlap.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct TsyncItem {
  int32_t Code = 0;
  std::string Text;
};

constexpr int SyncCapacity = 5;

extern std::array<TsyncItem, SyncCapacity + 1>& SyncItems;  // slots 1..5
extern int32_t SyncCount;
extern int32_t SyncHead;
extern int32_t SyncTail;

void ClearSyncItem(TsyncItem& item);
// StartDriver only, before a worker runs.
void ResetSyncQueue();
// Worker thread only. A push onto a full ring overwrites the oldest event.
void PushSync(int32_t code, const std::string& text);
// Dispatcher only (GUI thread inside a synchronised call), on a non-empty ring.
void PopSync(int32_t& code, std::string& text);
