// Work done once per process: a call from inside the work returns at once, a call from another
// thread waits for the work to end, and work that throws may be done again. (A child forked
// while the work is under way does it anew: the host sessions fork for that.)
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "thread/platform.h"
#include "thread/process_once.h"

namespace {

ProcessOnce* once;  // the test's own
int runs;
bool inner_result;
std::atomic<bool> work_started, release_work;

void reentering_work() {
  ++runs;
  inner_result = once->run(reentering_work);
}

void slow_work() {
  ++runs;
  work_started = true;
  while (!release_work) SleepMs(1);
}

void throwing_work() {
  ++runs;
  throw std::runtime_error("no display");
}

void plain_work() { ++runs; }

TEST(ProcessOnce, ACallFromInsideTheWorkReturnsAtOnce) {
  ProcessOnce fresh;
  once = &fresh;
  runs = 0;
  EXPECT_TRUE(once->run(reentering_work));
  EXPECT_FALSE(inner_result);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(once->run(reentering_work));
  EXPECT_EQ(runs, 1);
}

TEST(ProcessOnce, ACallFromAnotherThreadWaitsForTheWork) {
  ProcessOnce fresh;
  once = &fresh;
  runs = 0;
  work_started = release_work = false;
  std::thread first([] { once->run(slow_work); });
  while (!work_started) SleepMs(1);
  std::atomic<bool> second_returned{false};
  std::thread second([&] {
    EXPECT_TRUE(once->run(slow_work));
    second_returned = true;
  });
  SleepMs(50);
  EXPECT_FALSE(second_returned);
  release_work = true;
  first.join();
  second.join();
  EXPECT_TRUE(second_returned);
  EXPECT_EQ(runs, 1);
}

TEST(ProcessOnce, WorkThatThrowsIsDoneAgainNextTime) {
  ProcessOnce fresh;
  once = &fresh;
  runs = 0;
  EXPECT_THROW(once->run(throwing_work), std::runtime_error);
  EXPECT_TRUE(once->run(plain_work));
  EXPECT_EQ(runs, 2);
}

}  // namespace
