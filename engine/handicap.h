// MultiPV and the handicap modes.
#pragma once

#include <cstdint>

extern std::uint8_t handicap_active;
extern std::int32_t handicap_search_count;
extern std::int32_t big_blunder_count;
extern std::int32_t blunder_count;
extern std::int32_t small_margin_count;

// What "ucinewgame" resets, even during a search.
void reset_handicap_counters();
