// Diagnostic routines for work on the engine itself.
#pragma once

constexpr int BENCH_POSITION_COUNT = 10;

// The benchmark positions and the best move expected in each.
extern const char* const bench_positions[BENCH_POSITION_COUNT];
extern const char* const bench_best_moves[BENCH_POSITION_COUNT];
