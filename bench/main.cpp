// vorblit-bench: the engine's diagnostic routines, reached from the command line.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "board.h"
#include "diagnostics.h"
#include "eval.h"
#include "options.h"
#include "think.h"
#include "tt.h"

namespace {

struct bench_command {
  const char* name;
  const char* usage;
  int (*run)(int argc, char** argv);
};

// The start-up steps of the engine that a position needs; a small table is enough here.
void start_engine() {
  set_option_defaults();
  init_settings();
  tt_allocate(2);
}

// A FEN given as one argument or spread over several, as the shell splits it.
std::string joined(int argc, char** argv) {
  std::string text;
  for (int i = 0; i < argc; ++i) {
    if (i) text += ' ';
    text += argv[i];
  }
  return text;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The static evaluation of the position, for its side to move, which is also the engine's colour.
int run_eval(int argc, char** argv) {
  if (argc < 1) {
    std::fprintf(stderr, "vorblit-bench eval: a FEN is needed\n");
    return 2;
  }
  start_engine();
  set_position(joined(argc, argv).c_str());
  engine_color = side_to_move;
  std::printf("%d\n", evaluate());
  return 0;
}

// Evaluations per second over the benchmark positions.
int run_eval_speed(int argc, char** argv) {
  const long per_position = argc >= 1 ? std::atol(argv[0]) : 1000000;
  if (per_position < 1) {
    std::fprintf(stderr, "vorblit-bench eval-speed: the count must be positive\n");
    return 2;
  }
  start_engine();
  std::printf("# Evaluation speed on %d positions, %ld evaluations each\n\n", BENCH_POSITION_COUNT,
              per_position);
  std::printf("# Pos   Score   Evals/sec\n");
  double total_seconds = 0;
  for (int i = 0; i < BENCH_POSITION_COUNT; ++i) {
    set_position(bench_positions[i]);
    engine_color = side_to_move;
    long checksum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long n = 0; n < per_position; ++n) checksum += evaluate();
    const double seconds = seconds_since(start);
    total_seconds += seconds;
    std::printf("# %2d   %5ld   %9.0f\n", i + 1, checksum / per_position,
                per_position / std::max(seconds, 1e-9));
  }
  const double total = static_cast<double>(per_position) * BENCH_POSITION_COUNT;
  std::printf("\n# %.0f evaluations in %.3f s: %.0f evaluations per second\n", total, total_seconds,
              total / std::max(total_seconds, 1e-9));
  return 0;
}

constexpr bench_command commands[] = {
    {"help", "help                  this text", nullptr},
    {"eval", "eval FEN...           the static evaluation for the side to move", run_eval},
    {"eval-speed", "eval-speed [COUNT]    evaluations per second over the bench positions",
     run_eval_speed},
};

int print_usage(FILE* out) {
  std::fprintf(out, "usage: vorblit-bench COMMAND [ARGS...]\n");
  for (const auto& c : commands) std::fprintf(out, "  %s\n", c.usage);
  return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return print_usage(stderr);
  for (const auto& c : commands) {
    if (std::strcmp(argv[1], c.name) != 0) continue;
    if (!c.run) return print_usage(stdout);
    return c.run(argc - 2, argv + 2);
  }
  std::fprintf(stderr, "vorblit-bench: unknown command '%s'\n", argv[1]);
  return print_usage(stderr);
}
