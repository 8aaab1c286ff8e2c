// Diagnostic routines for work on the engine itself. No command of the engine reaches them;
// the bench program calls them.
#pragma once

#include "types.h"

constexpr int BENCH_POSITION_COUNT = 10;

// The benchmark positions and the best move expected in each.
extern const char* const bench_positions[BENCH_POSITION_COUNT];
extern const char* const bench_best_moves[BENCH_POSITION_COUNT];

// A six-ply search of every benchmark position and the table of results; leaves the start
// position set. Answers 1.
int run_bench();

// The position text, with " am MOVE;" for a move other than 0, appended to "futility_test.epd".
void append_position_epd(packed_move move);
// The position text appended to "wOutOfBook.dbk" for White (colour 0), else "bOutOfBook.dbk".
void append_out_of_book(int colour);
// The position text on standard output.
void print_position_text();
// The board as a diagram of letters, rank 8 at the top.
void print_board();
// Minutes, a colon and seconds ("5:30") as seconds; a text without a colon is all minutes.
int parse_clock_text(const char* text);
