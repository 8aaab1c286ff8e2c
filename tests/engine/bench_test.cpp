// The bench program's commands that reach the diagnostics, run as a developer runs them.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "engine_process.h"

namespace {

struct run_result {
  std::vector<std::string> lines;
  int exit_code;
};

run_result run_bench_program(std::vector<std::string> args, int timeout_ms) {
  args.insert(args.begin(), VORBLIT_BENCH_BINARY);
  EngineProcess program(args);
  run_result result;
  while (auto line = program.read_line(timeout_ms)) result.lines.push_back(*line);
  result.exit_code = program.wait_exit(timeout_ms);
  return result;
}

TEST(BenchProgram, SeedMustBeANumber) {
  EXPECT_EQ(run_bench_program({"--seed", "x1", "clock", "5"}, 5000).exit_code, 2);
  const run_result clock = run_bench_program({"--seed", "7", "clock", "5:30"}, 5000);
  EXPECT_EQ(clock.exit_code, 0);
  EXPECT_EQ(clock.lines, std::vector<std::string>{"# Total Initial Time = 330 sec."});
}

// The whole report, line by line; the node total doubles as a regression signature, so two
// runs with the same seed must agree on it.
TEST(SlowBench, ReportOfTheTenPositions) {
  std::string signature;
  for (int run = 0; run < 2; ++run) {
    const run_result bench = run_bench_program({"--seed", "1", "bench"}, 300000);
    ASSERT_EQ(bench.exit_code, 0);
    const auto& lines = bench.lines;
    ASSERT_EQ(lines.size(), 3 + 3u * BENCH_POSITION_COUNT + 4 + BENCH_POSITION_COUNT + 3);
    std::size_t at = 0;
    EXPECT_EQ(lines[at++], "");
    EXPECT_EQ(lines[at++], "# Benchmark on 10 positions:");
    EXPECT_EQ(lines[at++], "");
    for (int i = 0; i < BENCH_POSITION_COUNT; ++i) {
      EXPECT_EQ(lines[at++], "# Position no. " + std::to_string(i + 1) + "/10");
      EXPECT_EQ(lines[at++], std::string("# ") + bench_positions[i]);
      EXPECT_EQ(lines[at++], "");
    }
    EXPECT_EQ(lines[at++], "");
    EXPECT_EQ(lines[at++], "# Vorblit 2000 fixed depth Bench Results");
    EXPECT_EQ(lines[at++], "# Pos Depth      Nodes    Time(sec)");
    EXPECT_EQ(lines[at++], "# ----------------------------------");
    const std::regex row(R"(# ([ \d]\d)    6 ( *\d+)   ( *\d+\.\d{3}))");
    double nodes = 0, ms = 0;
    for (int i = 0; i < BENCH_POSITION_COUNT; ++i) {
      std::smatch m;
      ASSERT_TRUE(std::regex_match(lines[at], m, row)) << lines[at];
      EXPECT_EQ(std::stoi(m[1]), i + 1);
      EXPECT_EQ(m[2].length(), 12);
      EXPECT_EQ(m[3].length(), 8);
      nodes += std::stod(m[2]);
      ms += std::stod(m[3]) * 1000;
      ++at;
    }
    EXPECT_EQ(lines[at++], "");
    std::smatch m;
    const std::regex summary(R"(# t_time=(\d+) msec, t_nodes=(\d+), ave_nps=(\d+)K, t_score=(\d+)\.)");
    ASSERT_TRUE(std::regex_match(lines[at], m, summary)) << lines[at];
    EXPECT_NEAR(std::stod(m[1]), ms, 1);
    EXPECT_EQ(std::stod(m[2]), nodes);
    EXPECT_NEAR(std::stod(m[3]), nodes / std::max(ms, 1.0), 1);
    EXPECT_EQ(std::stoi(m[4]) % 10, 0);
    EXPECT_LE(std::stoi(m[4]), 100);
    EXPECT_EQ(lines[++at], "");
    if (run == 0) signature = m[2];
    else EXPECT_EQ(m[2], signature);
  }
}

}  // namespace
