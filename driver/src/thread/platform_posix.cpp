/*
 * Supplies the clock, sleeping, threads and folder lookups through POSIX and Linux calls.
 * StartThread allocates a handle that the new thread reads too, so it must outlive that thread's
 * start; JoinThread waits and frees it, while ForgetThread frees it without waiting. StartThread
 * can return null, which JoinThread accepts.
 */
#include "thread/platform.h"

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>

uint64_t NowMs() {
  using namespace std::chrono;
  // The steady clock is unaffected by changes to the system time; its values serve for measuring
  // differences, not as a date.
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SleepMs(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

uint32_t CurrentThreadNumber() { return static_cast<uint32_t>(gettid()); }

bool ThreadOfThisProcess(uint32_t number) {
  const int saved = errno;  // a signal handler's caller may be about to read it
  // Signal 0 delivers nothing and only checks the target. Any error other than ESRCH still counts
  // as an existing thread.
  const bool found = syscall(SYS_tgkill, getpid(), static_cast<pid_t>(number), 0) == 0 || errno != ESRCH;
  errno = saved;
  return found;
}

struct ThreadHandle {
  pthread_t id;
  void (*body)(void*);
  void* argument;
};

namespace {
void* run_thread(void* handle) {
  auto* thread = static_cast<ThreadHandle*>(handle);
  thread->body(thread->argument);
  return nullptr;
}

// Every signal but those a fault raises in the thread that caused it.
sigset_t asynchronous_signals() {
  sigset_t signals;
  sigfillset(&signals);
  // A blocked fault signal would end the process without reaching a handler the host may have
  // installed.
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) sigdelset(&signals, fault);
  return signals;
}
}  // namespace

ThreadHandle* StartThread(size_t stack_bytes, void (*body)(void*), void* argument) {
  auto* thread = new ThreadHandle{{}, body, argument};
  // The new thread starts with the mask of the thread that creates it.
  const sigset_t blocked = asynchronous_signals();
  sigset_t host_mask;
  // Blocking before creation leaves no moment in which the worker could take such a signal; the
  // host's own mask is put back on success and failure alike.
  pthread_sigmask(SIG_BLOCK, &blocked, &host_mask);
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, stack_bytes);
  int failed = pthread_create(&thread->id, &attributes, run_thread, thread);
  pthread_attr_destroy(&attributes);
  if (failed) {
    failed = pthread_create(&thread->id, nullptr, run_thread, thread);  // the default stack then
  }
  pthread_sigmask(SIG_SETMASK, &host_mask, nullptr);
  if (failed) {
    delete thread;
    return nullptr;
  }
  return thread;
}

void JoinThread(ThreadHandle* thread) {
  if (!thread) return;
  pthread_join(thread->id, nullptr);
  delete thread;
}

void ForgetThread(ThreadHandle* thread) { delete thread; }

std::string PosixPlatform::module_path() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&NowMs), &info) || !info.dli_fname) return "";
  char resolved[PATH_MAX];
  // Resolves symbolic links and relative parts; if that fails, the loader's name is returned as it
  // stands.
  if (realpath(info.dli_fname, resolved)) return resolved;
  return info.dli_fname;
}

std::string PosixPlatform::profile_folder() {
  std::string base;
  // A relative XDG_CONFIG_HOME is ignored in favour of HOME.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.config";
  } else {
    return "";
  }
  // Results are not checked, since an existing folder also makes mkdir fail. Missing parents of
  // base are not created, so the returned path is no proof that the folder exists.
  mkdir(base.c_str(), 0700);
  std::string folder = base + "/vel-QEL/";
  mkdir(folder.c_str(), 0700);
  return folder;
}
