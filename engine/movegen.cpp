#include "movegen.h"

#include "board.h"

// Placeholder until the position core lands.
void generate_all_moves() { move_list_start[search_ply + 1] = move_list_start[search_ply]; }
