#include "book.h"

// Placeholder until the book is wired into the search: the root never takes a book move.
packed_move book_move_for_root() { return 0; }
