/*
 * Runs a fixed set of searches for measuring the engine, and writes the current position to the
 * screen or to note files. The benchmark drives the ordinary search through the engine's global
 * settings and reads its outcome back from globals, so it replaces whatever position was set
 * before. It ends by setting the start position and turning polling back on. The position writers
 * work on the board as it stands and leave it unchanged.
 */
#include "diagnostics.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <string>

#include "board.h"
#include "fen.h"
#include "go.h"
#include "move_text.h"
#include "movegen.h"
#include "options.h"
#include "platform.h"
#include "search.h"
#include "think.h"
#include "uci.h"

const char* const bench_positions[BENCH_POSITION_COUNT] = {
    "1k2r2r/1bq2p2/pn4p1/3pP3/pbpN1P1p/4QN1B/1P4PP/2RR3K b - - 0 1",
    "1r1rq1k1/1p4p1/pNb1pp1p/1pP5/3P4/1PQ5/5PPP/R3R1K1 w - - 0 1",
    "3rbk2/4pp1p/6p1/3PP3/p1PnN1P1/Nn5P/5PBK/1R6 w - - 0 1",
    "4r2k/1pp1n1pp/pb3r2/6Nq/P2P4/2PQ2P1/1R3RKP/2B5 w - - 0 1",
    "1rbr2k1/p1q2p1p/2n1p1p1/1p4Q1/2pPP3/2P3P1/P1B1N1PP/2R2RK1 b - - 0 1",
    "6k1/2rqbrpp/2n2n2/pBpppN2/Pp4P1/2PP3P/1P2QP2/R1B1R1K1 w - - 0 1",
    "1r1r1bk1/1bq2p1p/pn2p1p1/2p1P3/5P2/P1NBB3/1P3QPP/R2R2K1 b - - 0 1",
    "1r1qk1nr/p3ppbp/3p2p1/1pp5/2bPP3/4B1P1/2PQNPBP/R2R2K1 w k - 0 1",
    "8/7p/p2p1kqP/2r1b3/P1B1p1r1/1P6/4QP2/3R1K1R b - - 0 1",
    "1nr2qk1/pb1r1p1p/1b4pP/1p1Bp1B1/4P1Q1/2NR4/P1R2PP1/6K1 w - - 0 1",
};

// Entry i answers bench_positions[i], so the two arrays must keep the same order. The spelling
// must match move_to_text exactly, because the score compares the strings.
const char* const bench_best_moves[BENCH_POSITION_COUNT] = {
    "b6d7", "f2f3", "h2g3", "b2e2", "b5b4", "c3c4", "b6d5", "e4e5", "g6f5", "d5b7",
};

namespace {

constexpr int BENCH_DEPTH = 6;
// Five minutes in milliseconds, given to each position separately.
constexpr std::int64_t BENCH_TIME_MS = 300000;

// Holds one search's outcome until every position is done, so that the table prints in one piece
// after the searches' own output.
struct bench_result {
  std::int64_t ms;
  double nodes;
  packed_move best_move;
  int depth;
};

// A file that cannot be opened is skipped without a word: these are developer's notes.
void append_line(const char* file_name, const char* line) {
  // Append mode creates a missing file and otherwise adds at its end, so earlier notes are kept.
  std::FILE* file = std::fopen(file_name, "a+");
  if (!file) return;
  std::fprintf(file, "%s\n", line);
  std::fclose(file);
}

}  // namespace

int run_bench() {
  std::printf("\n# Benchmark on %d positions:\n\n", BENCH_POSITION_COUNT);
  std::fflush(stdout);
  bench_result results[BENCH_POSITION_COUNT];
  for (int i = 0; i < BENCH_POSITION_COUNT; ++i) {
    set_position(bench_positions[i]);
    search_control.fixed_movetime = 1;
    std::printf("# Position no. %d/%d\n", i + 1, BENCH_POSITION_COUNT);
    std::printf("# %s\n\n", bench_positions[i]);
    std::fflush(stdout);
    search_control.time_budget_ms = BENCH_TIME_MS;
    search_control.poll_enabled = 0;
    search_control.bench_mode = 1;
    depth_limit = BENCH_DEPTH;
    move_time_ms = BENCH_TIME_MS;
    // The search leaves its figures in globals that the next round overwrites, so they are copied
    // out straight after it returns.
    think(0);
    // The 64-bit total: the same count as the 32-bit one until that one wraps.
    results[i] = {now_ms() - start_ms, static_cast<double>(node_count_total), pv_table[0][0], depth_limit};
  }

  std::printf("\n");
  std::printf("# %s fixed depth Bench Results\n", "Vorblit 2000");
  std::printf("# Pos Depth      Nodes    Time(sec)\n");
  std::printf("# ----------------------------------\n");
  std::fflush(stdout);
  double total_ms = 0, total_nodes = 0;
  int total_score = 0;
  for (int i = 0; i < BENCH_POSITION_COUNT; ++i) {
    const bench_result& r = results[i];
    // Ten points for each expected move found, so 100 is the full score for the ten positions.
    if (std::strcmp(move_to_text(r.best_move), bench_best_moves[i]) == 0) total_score += 10;
    std::printf("# %2d   %2d %12.0f   %8.3f\n", i + 1, r.depth, r.nodes, static_cast<double>(r.ms) / 1000.0);
    std::fflush(stdout);
    total_ms += static_cast<double>(r.ms);
    total_nodes += r.nodes;
  }
  std::printf("\n");
  // A run quicker than a millisecond counts as one.
  std::printf("# t_time=%0.0f msec, t_nodes=%0.0f, ave_nps=%0.0fK, t_score=%d.\n\n", total_ms, total_nodes,
              total_nodes / std::max(total_ms, 1.0), total_score);
  std::fflush(stdout);

  set_position(start_fen);
  search_ply = 0;
  // Needs the start position and ply 0 set first, so that the move list left behind belongs to
  // that position.
  generate_all_moves();
  // Undoes the switches set in the loop; a later search would otherwise still run with polling off
  // and in bench mode.
  search_control.poll_enabled = 1;
  search_control.bench_mode = 0;
  return 1;
}

void append_position_epd(packed_move move) {
  char text[POSITION_TEXT_SIZE];
  position_to_text(text);
  std::string line = text;
  // In EPD, "am" marks a move to avoid; with move 0 the line is the bare position.
  if (move != 0) line = line + " am " + move_to_text(move) + ";";
  append_line("futility_test.epd", line.c_str());
}

void append_out_of_book(int colour) {
  char text[POSITION_TEXT_SIZE];
  position_to_text(text);
  append_line(colour == WHITE ? "wOutOfBook.dbk" : "bOutOfBook.dbk", text);
}

void print_position_text() {
  char text[POSITION_TEXT_SIZE];
  position_to_text(text);
  std::printf("%s\n", text);
  std::fflush(stdout);
}

void print_board() {
  std::printf("\n8 ");
  // Square 0 is a8 and square 63 is h1, so counting upwards prints rank 8 first.
  for (int square = 0; square < 64; ++square) {
    const int piece = square_piece[square];
    // Case tells the colours apart, except that a Black pawn prints as "o".
    if (piece == EMPTY)
      std::printf(" .");
    else if (square_color[square] == WHITE)
      std::printf(" %c", piece_letters[piece]);
    else if (piece == PAWN)
      std::printf(" o");
    else
      std::printf(" %c", piece_letters[piece] + ('a' - 'A'));
    // The label belongs to the row about to start: after square 7 it is 7 - 0 = 7, after square 55
    // it is 7 - 6 = 1. Square 63 is left out because no row follows it.
    if (square % 8 == 7 && square != 63) std::printf("\n%d ", 7 - square / 8);
    std::fflush(stdout);
  }
  std::printf("\n\n   a b c d e f g h\n\n");
  std::fflush(stdout);
}

int parse_clock_text(const char* text) {
  std::string minutes, seconds;
  bool after_colon = false;
  // "5:30" splits into "5" and "30", giving 5 * 60 + 30 = 330.
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == ':') {
      after_colon = true;
    } else {
      (after_colon ? seconds : minutes) += *c;
    }
  }
  // Wide arithmetic, so that a huge number of minutes saturates rather than overflows.
  const std::int64_t total = std::int64_t{parse_int(minutes)} * 60 + parse_int(seconds);
  // For example, 40000000 minutes make 2400000000 seconds, which is above INT_MAX and so becomes
  // 2147483647.
  const int result = static_cast<int>(total > INT_MAX ? INT_MAX : total < INT_MIN ? INT_MIN : total);
  std::printf("# Total Initial Time = %d sec.\n", result);
  std::fflush(stdout);
  return result;
}
