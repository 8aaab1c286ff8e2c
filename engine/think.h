// Iterative deepening and the time control: one search per go command.
#pragma once

#include <cstdint>

// Deepest iteration the per-iteration and per-ply tables hold; deeper limits are cut to it.
constexpr int MAX_ITERATION_DEPTH = 199;

// Times are milliseconds of now_ms(), kept in 64 bits so that no sum of them can overflow.
extern std::int64_t start_ms;
extern std::int64_t deadline_ms;    // clock time at which the check aborts
extern std::int64_t hard_limit_ms;  // elapsed time beyond which nothing continues
extern std::int64_t half_move_time;
extern std::int64_t last_report_ms;
extern std::int32_t engine_color;  // the side to move when the search began
extern std::int32_t iteration_scores[MAX_ITERATION_DEPTH + 1];
extern std::int32_t searches_since_book;

// One search of the current position; print 0 keeps the iteration lines quiet. The result is
// pv_table[0][0] (0 when there is none) and search_control.ponder_move.
void think(int print);

// Called by the search every 1024 nodes: reads waiting commands, reports the node rate and
// raises the abort flag when the time is up or "stop" arrived.
void check_time();

// Sleeps in short slices until the clock reaches until_ms, reading the commands that arrive
// meanwhile as check_time does; "stop", or a "ponderhit" that ends an open-ended search, ends
// the wait at once.
void wait_for_commands(std::int64_t until_ms);

// The deadline and the hard limit of a search that starts now.
void set_time_limits();
