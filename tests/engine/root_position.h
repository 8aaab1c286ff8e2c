// The engine's position inside the test process, set up as a "position" command leaves it.
#pragma once

#include "types.h"

// The FEN's position after the blank-separated coordinate moves, with its root moves generated.
// A move the position does not allow fails the test and ends the list.
void set_root_position(const char* fen, const char* moves = "");

// The root move of the coordinate text; 0 (and a test failure) when there is none.
packed_move root_move(const char* text);
