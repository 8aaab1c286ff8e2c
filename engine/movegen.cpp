#include "movegen.h"

#include "board.h"

// Placeholders until the position core lands.
void generate_all_moves() { move_list_start[search_ply + 1] = move_list_start[search_ply]; }
void generate_captures() { generate_all_moves(); }
void generate_evasions() { generate_all_moves(); }
void generate_king_moves() { generate_all_moves(); }
