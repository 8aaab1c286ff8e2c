#include "book.h"

// Placeholder until the book lands.
packed_move book_move_for_root() { return 0; }
