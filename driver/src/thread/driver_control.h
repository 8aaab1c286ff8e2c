// Bringing the driver up for one activation by the host and taking it down again, and the
// timer (TSyncLoop) that runs the worker's synchronised calls on the host's thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "var/positions.h"

extern TBoardPos& StartPos;  // the start position; set at load, never changed
extern bool FirstStart;     // host thread: the next start does the one-time work
// Counts the stops; a dispatch that sees it change ends at once.
extern std::atomic<uint32_t> StopGeneration;

class TSyncLoop {
 public:
  void Start();
  void Stop();
  // A forked child: the timer of its parent's start is not its own.
  void Forget();
  void OnTimer();
  bool Running() const { return running_; }

 private:
  bool running_ = false;
};
// Never freed: a stop from inside a tick must not free the object whose tick is on the stack.
extern TSyncLoop SyncLoop;

// The first step of the library's load work, once per process image: a child forked while the
// load work was under way does the load work again, but holds the handlers already.
void RegisterForkHandlers();
// The rest of the load work: the start position, the window built (hidden), the screen's scale.
void LibraryMainBlock();
void StartDriver();
void StopDriver();
// Sets DriverStarted and starts the driver when it is not started.
void LazyStart();
