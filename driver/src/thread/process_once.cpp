/*
 * Packs the state and the worker's thread number into one atomic word, so claiming the work, or
 * taking it over from a vanished thread, is a single compare-and-exchange.
 */
#include "thread/process_once.h"

#include "thread/platform.h"

namespace {
constexpr uint64_t not_done = 0, under_way = 1, done = 2, state_bits = 3;

uint32_t worker_of(uint64_t word) { return static_cast<uint32_t>(word >> 2); }
}  // namespace

bool ProcessOnce::run(void (*work)()) {
  if (word_.load(std::memory_order_acquire) == done) return true;  // every call but the first few
  const uint32_t self = CurrentThreadNumber();
  const uint64_t mine = uint64_t{self} << 2 | under_way;
  for (;;) {
    uint64_t word = word_.load(std::memory_order_acquire);
    if ((word & state_bits) == done) return true;
    if ((word & state_bits) == under_way) {
      if (worker_of(word) == self) return false;
      if (ThreadOfThisProcess(worker_of(word))) {
        SleepMs(1);
        continue;
      }
    }
    // A failed exchange means the word may have changed since it was read, so it is judged afresh.
    if (!word_.compare_exchange_strong(word, mine, std::memory_order_acq_rel)) continue;
    try {
      work();
    } catch (...) {
      // Work that throws leaves the word free, so a later call can try again.
      word_.store(not_done, std::memory_order_release);
      throw;
    }
    word_.store(done, std::memory_order_release);
    return true;
  }
}
