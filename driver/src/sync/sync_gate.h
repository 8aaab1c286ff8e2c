// The synchronised call: the worker asks for a function to run on the GUI thread and waits until
// it has run; the GUI thread's timer runs it. A terminate request releases the waiting worker at
// once (its call is given up), so a stop never waits for a worker that waits for the GUI thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

class SyncGate {
 public:
  explicit SyncGate(const std::atomic<bool>& terminated) : terminated_(terminated) {}

  // Worker thread. True when the call ran, false when it was given up by termination.
  bool Synchronize();
  // GUI thread. Runs a pending call (outside the gate's lock) and reports whether it did.
  bool RunPending(const std::function<void()>& call);
  // After the terminate flag is set: releases a waiting worker.
  void Wake();
  bool Pending();

 private:
  const std::atomic<bool>& terminated_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool pending_ = false;
  uint64_t requested_ = 0;
  uint64_t served_ = 0;
};
