// Attacks, checkers and static exchange.
#pragma once

#include <cstdint>

#include "types.h"

extern std::int32_t checker_squares[2];

int side_in_check(int colour);
void find_checkers(int colour);
int static_exchange_move(packed_move move);
