#include "handicap.h"

#include "options.h"

std::uint8_t handicap_active = 0;
std::int32_t handicap_search_count = 0;
std::int32_t big_blunder_count = 0;
std::int32_t blunder_count = 0;
std::int32_t small_margin_count = 0;
packed_move handicap_move = 0;

void reset_handicap_counters() {
  handicap_search_count = big_blunder_count = blunder_count = small_margin_count = 0;
  handicap_active = 0;
}

// Placeholders until the handicap modes land: every search is a single-line search.
void reset_margin_ranges() {}
void sinful_trigger() {}
void handicap_setup() { engine_settings.multipv = 1; }
int collect_root_line(int, int) { return 1; }
void finish_root_lines(int) {}
