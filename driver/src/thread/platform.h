// Operating-system services of the driver: the tick count, sleeping, the worker thread, and the
// real folder lookups behind the Platform port.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "thread/ports.h"

uint64_t NowMs();
void SleepMs(unsigned ms);
// The calling process: a forked child's differs from its parent's.
uint64_t ProcessId();

// A joinable thread with its own stack size; the body runs once.
struct ThreadHandle;
ThreadHandle* StartThread(size_t stack_bytes, void (*body)(void*), void* argument);
void JoinThread(ThreadHandle* thread);

// The library's own file (found through one of its functions) and $XDG_CONFIG_HOME/vel-QEL/
// (or ~/.config/vel-QEL/), created with mode 0700.
class PosixPlatform : public Platform {
 public:
  std::string module_path() override;
  std::string profile_folder() override;
};
