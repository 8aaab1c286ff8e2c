// Scores of evaluate() for positions met before: the same tree visits the same leaves again in
// every iteration. An entry holds the whole placement and the side to move, so that a hit is
// the score the evaluation would compute; a change of the weights or of the engine's colour
// empties the table. The search alone reads through it: a hit leaves the evaluation's other
// globals as the last computed position left them.
#pragma once

// The score of evaluate() for the current position.
int cached_evaluate();

// Starts loading the current position's entry, for a cached_evaluate() soon after.
void prefetch_eval_cache();
