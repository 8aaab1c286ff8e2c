#include "tt.h"

std::int32_t tt_age = 0;

// Placeholders until the position core lands.
void tt_allocate(int) {}
void tt_free() {}
void tt_clear() {}
void tt_new_search() { ++tt_age; }
int tt_probe(int, int*, packed_move* move) {
  *move = 0;
  return 0;
}
void tt_store(packed_move, int, int, int) {}
