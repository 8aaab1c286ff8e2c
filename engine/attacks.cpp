#include "attacks.h"

std::int32_t checker_squares[2] = {-1, -1};

// Placeholders until the position core lands.
int side_in_check(int) { return 0; }
void find_checkers(int) { checker_squares[0] = checker_squares[1] = -1; }
int static_exchange_move(packed_move) { return 0; }
