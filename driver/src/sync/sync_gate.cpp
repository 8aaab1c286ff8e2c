/*
 * Pairs requests with completions by ticket: Synchronize sleeps until served_ reaches its number,
 * and RunPending publishes the number it took once the call has run.
 */
#include "sync/sync_gate.h"

bool SyncGate::Synchronize() {
  std::unique_lock lock(mutex_);
  if (terminated_) return false;
  const uint64_t ticket = ++requested_;
  pending_ = true;
  done_.wait(lock, [&] { return served_ >= ticket || terminated_; });
  if (served_ >= ticket) return true;
  pending_ = false;  // given up: a later tick must not run it
  return false;
}

bool SyncGate::RunPending(const std::function<void()>& call) {
  uint64_t ticket;
  {
    std::lock_guard lock(mutex_);
    if (!pending_) return false;
    pending_ = false;
    ticket = requested_;
  }
  call();
  {
    std::lock_guard lock(mutex_);
    if (served_ < ticket) served_ = ticket;
  }
  done_.notify_all();
  return true;
}

// Passing through the mutex keeps the notification from falling between a waiter's check and its
// sleep.
void SyncGate::Wake() {
  { std::lock_guard lock(mutex_); }
  done_.notify_all();
}

bool SyncGate::Pending() {
  std::lock_guard lock(mutex_);
  return pending_;
}
