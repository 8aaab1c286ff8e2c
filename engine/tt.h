// The transposition table.
#pragma once

#include <cstdint>

#include "types.h"

enum tt_bound : int { BOUND_NONE = 0, BOUND_LOWER = 1, BOUND_EXACT = 2, BOUND_UPPER = 3 };

extern std::int32_t tt_age;

void tt_allocate(int mb);
void tt_free();
void tt_clear();
void tt_new_search();
int tt_probe(int depth, int* score, packed_move* move);
void tt_store(packed_move move, int depth, int score, int bound);
