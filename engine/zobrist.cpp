#include "zobrist.h"

// Placeholder until the position core lands.
void init_hash_keys() {}
