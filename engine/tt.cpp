#include "tt.h"

std::int32_t tt_age = 0;

// Placeholders until the position core lands.
void tt_allocate(int) {}
void tt_free() {}
void tt_clear() {}
