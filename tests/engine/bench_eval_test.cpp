// `vorblit-bench eval` over its real interface: the built program, its output read from a pipe.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine_process.h"

namespace {

// The last line the program prints before it ends, and its exit code.
struct run_result {
  std::string last_line;
  int exit_code;
};

run_result run_bench(std::vector<std::string> args) {
  args.insert(args.begin(), VORBLIT_BENCH_BINARY);
  EngineProcess bench(args);
  run_result result{"", -1};
  while (std::optional<std::string> line = bench.read_line()) result.last_line = *line;
  result.exit_code = bench.wait_exit();
  return result;
}

TEST(BenchEval, PrintsTheScoreForTheSideToMoveOnItsLastLine) {
  struct row {
    std::vector<std::string> fen;
    const char* expected;
  };
  const row rows[] = {
      {{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "w", "KQkq", "-", "0", "1"}, "10"},
      {{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"}, "10"},
      {{"8/8/8/3k4/8/8/8/K7", "w", "-", "-", "0", "1"}, "-36"},
      {{"8/8/8/3k4/8/8/8/K7", "b", "-", "-", "0", "1"}, "36"},
  };
  for (const auto& r : rows) {
    std::vector<std::string> args{"eval"};
    args.insert(args.end(), r.fen.begin(), r.fen.end());
    const run_result got = run_bench(args);
    EXPECT_EQ(got.exit_code, 0) << r.fen[0];
    EXPECT_EQ(got.last_line, r.expected) << r.fen[0];
  }
}

TEST(BenchEval, WithoutAPositionItEndsWithAUsageError) {
  EXPECT_EQ(run_bench({"eval"}).exit_code, 2);
}

}  // namespace
