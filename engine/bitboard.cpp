#include "bitboard.h"

// Placeholder until the position core lands.
void init_tables() {}
