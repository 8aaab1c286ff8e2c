#include "eval.h"

// Placeholder until the evaluation lands.
int evaluate() { return 0; }
