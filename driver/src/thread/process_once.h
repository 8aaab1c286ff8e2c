// Work done once per process, such as the library's load work, where a fork may come at any time.
// A child forked while the work was under way in its parent has no thread that will finish it, so
// the child's first caller does it again; its copy of memory holds what the parent had done.
// A caller on the thread that is inside the work already (from a signal handler, say) is told so
// at once rather than waiting for itself; a caller on another thread waits for the work to end.
#pragma once

#include <atomic>
#include <cstdint>

class ProcessOnce {
 public:
  // Runs work unless it is done; false, without running it, on the thread inside it.
  bool run(void (*work)());

 private:
  // Low two bits the state, the rest the number of the thread doing the work.
  std::atomic<uint64_t> word_{0};
};
