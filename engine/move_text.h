// Coordinate move texts ("e2e4", "e7e8q") and their lookup in the root move list.
#pragma once

#include "types.h"

// Index of the matching entry of the ply-0 move list, or -1.
int parse_move_text(const char* text);

// The text of the move, in a buffer that the next call overwrites.
const char* move_to_text(packed_move move);
