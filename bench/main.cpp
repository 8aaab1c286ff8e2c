// vorblit-bench: the engine's diagnostic routines, reached from the command line.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "board.h"
#include "diagnostics.h"
#include "eval.h"
#include "fen.h"
#include "go.h"
#include "movegen.h"
#include "move_text.h"
#include "options.h"
#include "perft.h"
#include "perft_file.h"
#include "platform.h"
#include "random.h"
#include "search.h"
#include "think.h"
#include "tt.h"
#include "uci.h"
#include "zobrist.h"

namespace {

// Runs one diagnostic command per process: main strips an optional seed, looks the command up in
// the commands table and returns its run function's result as the exit status. The functions check
// their arguments first and, except for the clock text, call prepare_engine before other engine
// work, because board, move list, table and settings are globals that later calls share. Timed
// commands read a steady clock around the engine calls and print rates. Status 0 means success, 1
// a perft mismatch and 2 wrong usage.
struct bench_command {
  const char* name;
  const char* usage;
  // Receives only the arguments after the command name, so argv[0] is the first argument, not the
  // program; null marks the help entry.
  int (*run)(int argc, char** argv);
};

// The seed of the random generator: the time of day, unless --seed fixes it.
unsigned random_seed = 0;
// A flag of its own, so that --seed 0 counts as a given seed.
bool seed_given = false;

// The start-up steps of the engine that a position needs; a small table is enough here.
void prepare_engine() {
  set_option_defaults();
  init_settings();
  tt_allocate(2);
  // The generator must be seeded before init_hash_keys, which draws the keys from it; otherwise
  // --seed could not make node counts repeat.
  engine_srand(seed_given ? random_seed : static_cast<unsigned>(time_of_day_seconds()));
  init_hash_keys();
}

// Searches get the table the engine starts with, not the small one that positions need.
void use_full_table() {
  // Call this after prepare_engine, whose small table is released here; in the other order the
  // small table would be allocated last.
  tt_free();
  tt_allocate(engine_settings.hash_mb);
}

// The position of the FEN, with its root moves generated as after a "position" command.
void set_root_position(const std::string& fen) {
  set_position(fen.c_str());
  search_ply = 0;
  generate_all_moves();
}

// The FEN given as the remaining arguments, which the shell splits at its blanks.
std::string joined(int argc, char** argv) {
  std::string text;
  for (int i = 0; i < argc; ++i) {
    // Blanks go only between arguments: "8/8", "w" and "-" become "8/8 w -", and no arguments give
    // an empty text.
    if (i > 0) text += ' ';
    text += argv[i];
  }
  return text;
}

// Accepts a whole decimal number from lowest to limit, both included; depth is written only on
// success.
bool read_depth(const char* text, int lowest, int limit, int& depth) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // end == text means that no digits were read, and a nonzero *end that something follows them, so
  // "6x" is refused. An overflowing number comes back from strtol as LONG_MAX or LONG_MIN and
  // fails the range test.
  if (end == text || *end || value < lowest || value > limit) return false;
  depth = static_cast<int>(value);
  return true;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double leaves_per_second(double leaves, double seconds) { return seconds > 0 ? leaves / seconds : 0; }

// Deep enough for any count that finishes; the per-ply tables set the real limit.
constexpr int MAX_PERFT_DEPTH = 20;

int run_perft(int argc, char** argv) {
  int depth = 0;
  if (argc < 2 || !read_depth(argv[0], 0, MAX_PERFT_DEPTH, depth)) {
    std::fprintf(stderr, "usage: vorblit-bench perft DEPTH FEN...\n");
    return 2;
  }
  prepare_engine();
  // The temporary string lives until the end of this statement, so the pointer from c_str() stays
  // valid during the call.
  set_position(joined(argc - 1, argv + 1).c_str());
  const auto start = std::chrono::steady_clock::now();
  const double count = perft(depth);
  const double seconds = seconds_since(start);
  std::printf("# perft %d: %.3f s, %.0f leaves/s\n%.0f\n", depth, seconds, leaves_per_second(count, seconds), count);
  return 0;
}

int run_divide(int argc, char** argv) {
  int depth = 0;
  if (argc < 2 || !read_depth(argv[0], 1, MAX_PERFT_DEPTH, depth)) {
    std::fprintf(stderr, "usage: vorblit-bench divide DEPTH FEN...\n");
    return 2;
  }
  prepare_engine();
  set_position(joined(argc - 1, argv + 1).c_str());
  perft_divide(depth);
  return 0;
}

int run_perft_suite(int argc, char** argv) {
  int max_depth = MAX_PERFT_DEPTH;
  if (argc < 1 || argc > 2 || (argc == 2 && !read_depth(argv[1], 1, MAX_PERFT_DEPTH, max_depth))) {
    std::fprintf(stderr, "usage: vorblit-bench perft-suite FILE [MAXDEPTH]\n");
    return 2;
  }
  const auto cases = read_perft_file(argv[0]);
  // A file that cannot be opened gives no cases either, so this message covers both.
  if (cases.empty()) {
    std::fprintf(stderr, "vorblit-bench: no counts in '%s'\n", argv[0]);
    return 2;
  }
  prepare_engine();
  int checked = 0;
  int mismatches = 0;
  double all_leaves = 0;
  double all_seconds = 0;
  for (const perft_case& c : cases) {
    set_position(c.fen.c_str());
    std::printf("%3d", c.line_number);
    bool pass = true;
    double leaves = 0;
    const auto start = std::chrono::steady_clock::now();
    // Each depth is a separate count from the root. With counts for depths 1 to 3 and MAXDEPTH 2,
    // D1 and D2 run, and leaves is their sum.
    for (int depth = 1; depth <= static_cast<int>(c.counts.size()) && depth <= max_depth; ++depth) {
      const double count = perft(depth);
      // Index 0 holds depth 1. A double holds whole numbers exactly up to 2^53, so up to there the
      // comparison needs no tolerance.
      const auto expected = static_cast<double>(c.counts[depth - 1]);
      ++checked;
      leaves += count;
      if (count == expected) {
        std::printf(" D%d %.0f", depth, count);
      } else {
        std::printf(" D%d %.0f(expected %.0f)", depth, count, expected);
        // The loop goes on after a mismatch, so one position can add several mismatches but prints
        // a single FAIL.
        pass = false;
        ++mismatches;
      }
    }
    const double seconds = seconds_since(start);
    all_leaves += leaves;
    all_seconds += seconds;
    std::printf("  %s  %.0f leaves/s\n", pass ? "pass" : "FAIL", leaves_per_second(leaves, seconds));
    // Shows each finished position at once, even when the output goes to a file or pipe.
    std::fflush(stdout);
  }
  std::printf("total: %d counts, %d mismatches, %.0f leaves in %.2f s, %.0f leaves/s\n", checked, mismatches,
              all_leaves, all_seconds, leaves_per_second(all_leaves, all_seconds));
  // Status 1 lets a script tell wrong counts from wrong usage, which gives 2.
  return mismatches == 0 ? 0 : 1;
}

// Sets up the position of the FEN in the arguments and runs the action on it.
int on_position(int argc, char** argv, const char* name, void (*action)()) {
  if (argc < 1) {
    std::fprintf(stderr, "vorblit-bench %s: a FEN is needed\n", name);
    return 2;
  }
  prepare_engine();
  set_root_position(joined(argc, argv));
  action();
  return 0;
}

// The static evaluation of the position, for its side to move, which is also the engine's colour.
int run_eval(int argc, char** argv) {
  // A lambda without captures converts to the plain function pointer that on_position takes, so it
  // can use globals but no locals of run_eval.
  return on_position(argc, argv, "eval", [] {
    engine_color = side_to_move;
    std::printf("%d\n", evaluate());
  });
}

// Evaluations per second over the benchmark positions.
int run_eval_speed(int argc, char** argv) {
  // atol gives 0 for a text without a number, which the next test refuses along with negative
  // counts.
  const long per_position = argc >= 1 ? std::atol(argv[0]) : 1000000;
  if (per_position < 1) {
    std::fprintf(stderr, "vorblit-bench eval-speed: the count must be positive\n");
    return 2;
  }
  prepare_engine();
  std::printf("# Evaluation speed on %d positions, %ld evaluations each\n\n", BENCH_POSITION_COUNT,
              per_position);
  std::printf("# Pos   Score   Evals/sec\n");
  double total_seconds = 0;
  for (int i = 0; i < BENCH_POSITION_COUNT; ++i) {
    set_position(bench_positions[i]);
    engine_color = side_to_move;
    // The sum uses the result of every call, and dividing it by the count gives the score back:
    // 1000000 evaluations of 35 add up to 35000000, printed as 35.
    long checksum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long n = 0; n < per_position; ++n) checksum += evaluate();
    const double seconds = seconds_since(start);
    total_seconds += seconds;
    std::printf("# %2d   %5ld   %9.0f\n", i + 1, checksum / per_position,
                per_position / std::max(seconds, 1e-9));
  }
  // The cast comes before the multiplication, so the product is formed as a double and cannot
  // overflow a long.
  const double total = static_cast<double>(per_position) * BENCH_POSITION_COUNT;
  std::printf("\n# %.0f evaluations in %.3f s: %.0f evaluations per second\n", total, total_seconds,
              total / std::max(total_seconds, 1e-9));
  return 0;
}

int run_board(int argc, char** argv) { return on_position(argc, argv, "board", print_board); }

int run_position_text(int argc, char** argv) {
  return on_position(argc, argv, "position-text", print_position_text);
}

// Appends to futility_test.epd in the working directory; "-" stands for no move.
int run_epd(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vorblit-bench epd MOVE|- FEN...\n");
    return 2;
  }
  prepare_engine();
  set_root_position(joined(argc - 1, argv + 1));
  packed_move move = 0;
  if (std::strcmp(argv[0], "-") != 0) {
    // The result is an index into move_list, negative when no move matches. The list must hold
    // this position's moves, so set_root_position has to run first.
    const int index = parse_move_text(argv[0]);
    if (index < 0) {
      std::fprintf(stderr, "vorblit-bench epd: '%s' is no move of the position\n", argv[0]);
      return 2;
    }
    move = move_list[index].move;
  }
  append_position_epd(move);
  return 0;
}

// Appends to wOutOfBook.dbk or bOutOfBook.dbk in the working directory.
int run_out_of_book(int argc, char** argv) {
  // The count is tested first, so strcmp is not given a missing argument; afterwards the first
  // character alone tells the colours apart.
  if (argc < 2 || (std::strcmp(argv[0], "w") != 0 && std::strcmp(argv[0], "b") != 0)) {
    std::fprintf(stderr, "usage: vorblit-bench out-of-book w|b FEN...\n");
    return 2;
  }
  prepare_engine();
  set_root_position(joined(argc - 1, argv + 1));
  append_out_of_book(argv[0][0] == 'w' ? WHITE : BLACK);
  return 0;
}

int run_bench_command(int argc, char**) {
  if (argc != 0) {
    std::fprintf(stderr, "usage: vorblit-bench bench\n");
    return 2;
  }
  prepare_engine();
  use_full_table();
  run_bench();
  return 0;
}

int run_clock(int argc, char** argv) {
  if (argc != 1) {
    std::fprintf(stderr, "usage: vorblit-bench clock MINUTES[:SECONDS]\n");
    return 2;
  }
  parse_clock_text(argv[0]);
  return 0;
}

// One fixed-depth search of the current position as the engine runs it, without input and
// without a clock: a fresh table, then think up to the depth.
void search_to_depth(int depth) {
  // Clearing the table keeps entries of one position from affecting the search of the next, so
  // node counts do not depend on the order of the positions.
  tt_clear();
  search_ply = 0;
  generate_all_moves();
  clear_search_flags();
  search_control.poll_enabled = 0;
  search_control.bench_mode = 1;
  search_control.pondering = 0;
  search_control.fixed_movetime = 1;
  search_control.time_budget_ms = 300000;
  move_time_ms = 300000;
  depth_limit = depth;
  max_depth_setting = depth;
  time_mode = 3;
  think(0);
}

constexpr int MAX_SEARCH_DEPTH = 30;

// Search speed: nodes per second at a fixed depth over the bench positions, or over one FEN.
int run_search(int argc, char** argv) {
  int depth = 0;
  if (argc < 1 || !read_depth(argv[0], 1, MAX_SEARCH_DEPTH, depth)) {
    std::fprintf(stderr, "usage: vorblit-bench search DEPTH [FEN...]\n");
    return 2;
  }
  prepare_engine();
  use_full_table();
  std::vector<std::string> fens;
  if (argc > 1)
    fens.push_back(joined(argc - 1, argv + 1));
  else
    fens.assign(bench_positions, bench_positions + BENCH_POSITION_COUNT);
  std::printf("# Search to depth %d on %zu position(s), %d MB table\n\n", depth, fens.size(),
              engine_settings.hash_mb);
  std::printf("# Pos  Best        Nodes     Time(s)    Nodes/sec\n");
  std::uint64_t all_nodes = 0;
  double all_seconds = 0;
  for (std::size_t i = 0; i < fens.size(); ++i) {
    set_position(fens[i].c_str());
    const auto start = std::chrono::steady_clock::now();
    search_to_depth(depth);
    // The time covers all of search_to_depth, including the clearing of the table and the
    // generation of the root moves.
    const double seconds = seconds_since(start);
    all_nodes += node_count_total;
    all_seconds += seconds;
    std::printf("# %2zu   %-6s %12llu  %10.3f  %11.0f\n", i + 1, move_to_text(pv_table[0][0]),
                static_cast<unsigned long long>(node_count_total), seconds,
                leaves_per_second(static_cast<double>(node_count_total), seconds));
    std::fflush(stdout);
  }
  std::printf("\n# %llu nodes in %.3f s: %.0f nodes per second\n",
              static_cast<unsigned long long>(all_nodes), all_seconds,
              leaves_per_second(static_cast<double>(all_nodes), all_seconds));
  return 0;
}

// main compares the names exactly, in this order. A new command needs an entry here, and its usage
// text must begin with its name, because print_usage prints only that text.
constexpr bench_command commands[] = {
    {"help", "help                         this text", nullptr},
    {"perft", "perft DEPTH FEN...           the move-path count of the position", run_perft},
    {"divide", "divide DEPTH FEN...          the count per root move, with a summary", run_divide},
    {"perft-suite", "perft-suite FILE [MAXDEPTH]  every line of a count file, checked", run_perft_suite},
    {"eval", "eval FEN...                  the static evaluation for the side to move", run_eval},
    {"eval-speed", "eval-speed [COUNT]           evaluations per second over the bench positions",
     run_eval_speed},
    {"bench", "bench                        the fixed-depth benchmark of the ten positions", run_bench_command},
    {"board", "board FEN...                 the board diagram", run_board},
    {"position-text", "position-text FEN...         the four-field position text", run_position_text},
    {"epd", "epd MOVE|- FEN...            append the position (and move) to futility_test.epd", run_epd},
    {"out-of-book", "out-of-book w|b FEN...       append the position to wOutOfBook.dbk or bOutOfBook.dbk",
     run_out_of_book},
    {"clock", "clock MINUTES[:SECONDS]      the seconds of a clock text", run_clock},
    {"search", "search DEPTH [FEN...]        nodes per second of fixed-depth searches (bench positions)",
     run_search},
};

// The stream also decides the status: the help on stdout returns 0, the usage after a mistake on
// stderr returns 2.
int print_usage(FILE* out) {
  std::fprintf(out, "usage: vorblit-bench [--seed N] COMMAND [ARGS...]\n");
  for (const auto& c : commands) std::fprintf(out, "  %s\n", c.usage);
  std::fprintf(out,
               "--seed N fixes the random generator (hash keys, book and handicap draws), so that\n"
               "node counts repeat from run to run; without it the time of day seeds it.\n");
  return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  // --seed is recognised only as the first argument and with something after it; alone, it is
  // looked up as a command and reported as unknown.
  if (argc >= 3 && std::strcmp(argv[1], "--seed") == 0) {
    char* end = nullptr;
    const unsigned long seed = std::strtoul(argv[2], &end, 10);
    if (end == argv[2] || *end) {
      std::fprintf(stderr, "vorblit-bench: the seed must be a number, not '%s'\n", argv[2]);
      return 2;
    }
    random_seed = static_cast<unsigned>(seed);
    seed_given = true;
    // Dropping two arguments puts the command at argv[1]: "--seed 7 perft 3 FEN" with argc 6
    // becomes argc 4, and run_perft gets argc 2 with the depth 3 first.
    argc -= 2;
    argv += 2;
  }
  if (argc < 2) return print_usage(stderr);
  for (const auto& c : commands) {
    if (std::strcmp(argv[1], c.name) != 0) continue;
    if (!c.run) return print_usage(stdout);
    return c.run(argc - 2, argv + 2);
  }
  std::fprintf(stderr, "vorblit-bench: unknown command '%s'\n", argv[1]);
  return print_usage(stderr);
}
