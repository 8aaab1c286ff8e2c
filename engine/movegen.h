// The pseudo-legal move generators. Each writes the list of the current search ply p, from
// move_list_start[p] up to move_list_start[p + 1], every entry with its ordering score.
#pragma once

#include "types.h"

void generate_all_moves();
void generate_captures();  // captures, en passant, and promotions to knight and queen
void generate_evasions();  // in check by the one piece on checker_squares[0]
void generate_king_moves();
// The moves of generate_all_moves, flags and all, without ordering scores and in another
// order: perft counts them and never picks among them.
void generate_perft_moves();
