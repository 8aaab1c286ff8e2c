#include "random.h"

#include <cstdint>

namespace {
std::uint32_t random_state = 1;
}

void engine_srand(unsigned seed) { random_state = seed; }

// A linear congruential generator whose upper bits give 15-bit values.
int engine_rand() {
  random_state = random_state * 214013u + 2531011u;
  return static_cast<int>((random_state >> 16) & 0x7fff);
}
