// Scores of evaluate() for positions met before: the same tree visits the same leaves again in
// every iteration. An entry holds the whole placement and the side to move, so that a hit is
// the score the evaluation would compute; a change of the weights or of the engine's colour
// empties the table. The search alone reads through it: a hit leaves the evaluation's other
// globals as the last computed position left them.
#pragma once

#include "types.h"

// The score of evaluate() for the current position.
int cached_evaluate();

// Starts loading the entry of the position after the move, before it is played.
void prefetch_eval_cache(packed_move move);
