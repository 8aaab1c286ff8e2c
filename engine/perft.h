// Move-path counting: the number of leaf positions of all legal move paths of a length.
#pragma once

// 1 at depth 0.
double perft(int depth);

// depth >= 1; the recursive counter behind perft and perft_divide.
double perft_count(int depth);

// The count per legal root move, then a summary with the time and the speed; depth >= 1.
void perft_divide(int depth);
