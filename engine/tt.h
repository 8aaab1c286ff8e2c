// The transposition table.
#pragma once

#include <cstdint>

extern std::int32_t tt_age;

void tt_allocate(int mb);
void tt_free();
void tt_clear();
