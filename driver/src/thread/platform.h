// Operating-system services of the driver: the tick count, sleeping, the worker thread, and the
// real folder lookups behind the Platform port.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "thread/ports.h"

uint64_t NowMs();
void SleepMs(unsigned ms);
// The calling thread's number in the system, and whether a thread of that number belongs to this
// process (a forked child has none of its parent's threads). Both are safe in a signal handler.
uint32_t CurrentThreadNumber();
bool ThreadOfThisProcess(uint32_t number);
// A joinable thread with its own stack size; the body runs once. It blocks the asynchronous
// signals, so that a signal sent to the process reaches one of the host's threads.
struct ThreadHandle;
ThreadHandle* StartThread(size_t stack_bytes, void (*body)(void*), void* argument);
void JoinThread(ThreadHandle* thread);
// A forked child's copy of its parent's handle: there is no thread behind it to join.
void ForgetThread(ThreadHandle* thread);

// The library's own file (found through one of its functions) and $XDG_CONFIG_HOME/vel-QEL/
// (or ~/.config/vel-QEL/), created with mode 0700.
class PosixPlatform : public Platform {
 public:
  std::string module_path() override;
  std::string profile_folder() override;
};
