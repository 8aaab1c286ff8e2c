// The host-to-board ring: events that the exports append on the host's thread and the worker
// takes out, first in first out. Every operation here is called with DriverLock held.
#pragma once

#include <array>
#include <cstdint>

#include "thread/notation.h"
#include "var/positions.h"

struct TqueueItem {
  char Kind = ' ';   // ' ' free, 'm' move (or with an empty Prev a position to show), 'f', 't'
  std::string Prev;  // position item before the move
  TBoardMove Move;
  std::string Next;  // position item after the move
  TClockTime WhiteTime;
  TClockTime BlackTime;
  char RunSide = ' ';
  uint64_t Seq = 0;  // numbers every event ever queued, so a reset ring never reuses one
};

constexpr int QueueCapacity = 300;

extern std::array<TqueueItem, QueueCapacity + 1>& QueueItems;  // slots 1..300
extern int32_t QueueCount;
extern int32_t QueueHead;
extern int32_t QueueTail;

void ClearQueueItem(TqueueItem& item);
void ResetQueue();
void QueueMove(const std::string& prev, const TBoardMove& move, const std::string& next);
void QueuePosition(const std::string& next);
void QueueClock(const TClockTime& white, const TClockTime& black, char run_side);
// Reads the head event of a non-empty ring; for 't' only the times and the run side are set.
// Returns the event's number for DropQueueHeadIf.
uint64_t PeekQueue(char& kind, TBoardPos& prev, TBoardMove& move, TBoardPos& next, TClockTime& white,
                   TClockTime& black, char& run_side);
void DropQueueHead();
// Drops the head only while it is still the event peeked: the host may have reset the ring and
// queued something new since.
void DropQueueHeadIf(uint64_t seq);
