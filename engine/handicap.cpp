#include "handicap.h"

std::uint8_t handicap_active = 0;
std::int32_t handicap_search_count = 0;
std::int32_t big_blunder_count = 0;
std::int32_t blunder_count = 0;
std::int32_t small_margin_count = 0;

void reset_handicap_counters() {
  handicap_search_count = big_blunder_count = blunder_count = small_margin_count = 0;
  handicap_active = 0;
}
