#include "thread/host_queue.h"

// Never destroyed: the worker may still read it while the process exits.
std::array<TqueueItem, QueueCapacity + 1>& QueueItems = *new std::array<TqueueItem, QueueCapacity + 1>;
int32_t QueueCount = 0;
int32_t QueueHead = 1;
int32_t QueueTail = 0;

namespace {

uint64_t last_seq = 0;

int32_t next_slot(int32_t index) { return index == QueueCapacity ? 1 : index + 1; }

// Removes the event at ring position `offset` (0 = head) by moving the older ones up by one.
void remove_at(int32_t offset) {
  int32_t slot = QueueHead;
  for (int32_t i = 0; i < offset; ++i) slot = next_slot(slot);
  for (int32_t i = offset; i > 0; --i) {
    int32_t older = slot == 1 ? QueueCapacity : slot - 1;
    QueueItems[slot] = std::move(QueueItems[older]);
    slot = older;
  }
  DropQueueHead();
}

// A full ring makes room by losing its oldest clock event: clocks come again with the next
// call, a lost move would leave board and host apart. Only without one the oldest event goes.
void make_room() {
  int32_t slot = QueueHead;
  for (int32_t offset = 0; offset < QueueCount; ++offset) {
    if (QueueItems[slot].Kind == 't') {
      remove_at(offset);
      return;
    }
    slot = next_slot(slot);
  }
  DropQueueHead();
}

TqueueItem& push_slot() {
  if (QueueCount == QueueCapacity) make_room();
  QueueTail = next_slot(QueueTail);
  ++QueueCount;
  TqueueItem& item = QueueItems[QueueTail];
  ClearQueueItem(item);
  item.Seq = ++last_seq;
  return item;
}

}  // namespace

void ClearQueueItem(TqueueItem& item) { item = TqueueItem{}; }

void ResetQueue() {
  QueueCount = 0;
  QueueHead = 1;
  QueueTail = 0;
}

void QueueMove(const std::string& prev, const TBoardMove& move, const std::string& next) {
  TqueueItem& item = push_slot();
  item.Kind = 'm';
  item.Prev = prev;
  item.Move = move;
  item.Next = next;
}

void QueuePosition(const std::string& next) {
  TqueueItem& item = push_slot();
  item.Kind = 'f';
  item.Next = next;
}

void QueueClock(const TClockTime& white, const TClockTime& black, char run_side) {
  TqueueItem& item = push_slot();
  item.Kind = 't';
  item.WhiteTime = white;
  item.BlackTime = black;
  item.RunSide = run_side;
}

uint64_t PeekQueue(char& kind, TBoardPos& prev, TBoardMove& move, TBoardPos& next, TClockTime& white,
                   TClockTime& black, char& run_side) {
  const TqueueItem& head = QueueItems[QueueHead];
  kind = head.Kind;
  if (kind == 't') {
    white = head.WhiteTime;
    black = head.BlackTime;
    run_side = head.RunSide;
    return head.Seq;
  }
  prev = head.Prev.empty() ? EmptyPos() : ParsePosItem(head.Prev);
  move = kind == 'm' ? head.Move : TBoardMove{};
  next = ParsePosItem(head.Next);
  return head.Seq;
}

void DropQueueHead() {
  if (QueueCount == 0) return;
  ClearQueueItem(QueueItems[QueueHead]);
  if (QueueCount == 1) {
    ResetQueue();
  } else {
    --QueueCount;
    QueueHead = next_slot(QueueHead);
  }
}

void DropQueueHeadIf(uint64_t seq) {
  if (QueueCount > 0 && QueueItems[QueueHead].Seq == seq) DropQueueHead();
}
