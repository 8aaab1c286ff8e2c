// The engine's random generator: 15-bit values, as the key drawing and the handicap draws expect.
#pragma once

constexpr int ENGINE_RAND_MAX = 32767;

void engine_srand(unsigned seed);
int engine_rand();  // 0 .. ENGINE_RAND_MAX
