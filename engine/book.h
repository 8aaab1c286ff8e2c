// The opening book.
#pragma once

#include "types.h"

// The book's move for the root position when the book may be asked and has a move that the
// position allows; 0 otherwise.
packed_move book_move_for_root();
