// The pseudo-legal move generators; each fills the list of the current search ply.
#pragma once

void generate_all_moves();
void generate_captures();
void generate_evasions();
void generate_king_moves();
