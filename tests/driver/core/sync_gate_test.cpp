// The synchronised call between a worker and the GUI thread's timer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "sync/sync_gate.h"

namespace {

using namespace std::chrono_literals;

void wait_until_pending(SyncGate& gate) {
  for (int i = 0; i < 2000 && !gate.Pending(); ++i) std::this_thread::sleep_for(1ms);
}

TEST(SyncGate, WorkerWaitsUntilTheTimerRanTheCall) {
  std::atomic<bool> terminated{false};
  SyncGate gate(terminated);
  int runs = 0;
  EXPECT_FALSE(gate.RunPending([&] { ++runs; }));  // nothing pending: nothing runs
  std::atomic<bool> returned{false};
  bool result = false;
  std::thread worker([&] {
    result = gate.Synchronize();
    returned = true;
  });
  wait_until_pending(gate);
  EXPECT_FALSE(returned);
  EXPECT_TRUE(gate.RunPending([&] { ++runs; }));
  worker.join();
  EXPECT_TRUE(result);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(gate.RunPending([&] { ++runs; }));
}

TEST(SyncGate, TerminationReleasesAWaitingWorkerAndDropsTheCall) {
  std::atomic<bool> terminated{false};
  SyncGate gate(terminated);
  bool result = true;
  std::thread worker([&] { result = gate.Synchronize(); });
  wait_until_pending(gate);
  terminated = true;
  gate.Wake();
  worker.join();
  EXPECT_FALSE(result);
  int runs = 0;
  EXPECT_FALSE(gate.RunPending([&] { ++runs; }));
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(gate.Synchronize());  // after termination a call never waits
}

// A host callback that stops the driver runs inside the call: the worker must be released while
// the call is still on the GUI thread's stack, or the stop's join would never return.
TEST(SyncGate, TerminationInsideTheRunningCallReleasesTheWorker) {
  std::atomic<bool> terminated{false};
  SyncGate gate(terminated);
  bool result = true;
  std::thread worker([&] { result = gate.Synchronize(); });
  wait_until_pending(gate);
  gate.RunPending([&] {
    terminated = true;
    gate.Wake();
    worker.join();
  });
  EXPECT_FALSE(result);
}

}  // namespace
