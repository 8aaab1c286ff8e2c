// MultiPV and the handicap modes: a handicapped search scores every root move at every depth
// and then plays a weaker one, chosen by a margin drawn once per search.
#pragma once

#include <cstdint>

#include "types.h"

extern std::uint8_t handicap_active;
extern std::int32_t handicap_search_count;
extern std::int32_t big_blunder_count;
extern std::int32_t blunder_count;
extern std::int32_t small_margin_count;
extern std::int32_t small_margin_min;
extern std::int32_t small_margin_max;
extern std::int32_t big_margin_min;
extern std::int32_t big_margin_max;
extern packed_move handicap_move;  // the choice of the last completed depth; 0 before one
extern std::int32_t handicap_margin;  // centipawns the choice may give away in this search

// rand() % (hi - lo + 1) + lo; every handicap decision draws through it.
int random_between(int lo, int hi);

// Widens the margin ranges by the weaknesses of the side to move that the last evaluation left
// in its weighted terms.
void widen_margin_ranges();
// Draws the margin of a search from the ranges, in the tier of the evaluation e.
int draw_margin(int e);

// What "ucinewgame" resets, even during a search.
void reset_handicap_counters();

// The four points at which think hands over to the handicap, in the order they run:
// at the start of every search,
void reset_margin_ranges();
// once the search is counted (searches_since_book already includes it),
void sinful_trigger();
// after the search state is reset: sets engine_settings.multipv for this search,
void handicap_setup();
// and after each root pass while multipv >= 2: 1 once every line of the depth is in, after
// which finish_root_lines makes the choice and prints the report.
int collect_root_line(int depth, int score);
void finish_root_lines(int depth);
