// The transposition table.
#pragma once

#include <cstdint>

#include "types.h"

constexpr int TT_LOWER = 1;
constexpr int TT_EXACT = 2;
constexpr int TT_UPPER = 3;

extern std::int32_t tt_age;

void tt_allocate(int mb);
void tt_free();
void tt_clear();
void tt_new_search();
int tt_probe(int depth, int& score, packed_move& move);
void tt_store(packed_move move, int depth, int score, int bound);
