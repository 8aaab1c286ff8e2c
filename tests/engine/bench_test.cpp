// The bench program's commands that reach the diagnostics, run as a developer runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "engine_process.h"

namespace {

// Holds the whole output in order; exit_code has no value until run_bench_program sets it.
struct run_result {
  std::vector<std::string> lines;
  int exit_code;
};

// The attribute has the compiler check the arguments from the second on against the format. It
// sits on a declaration of its own because GCC does not accept it in this place on a definition.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatted(const char* format, ...) {
  // vsnprintf cuts longer text to 255 characters and the terminator, so a longer expected line
  // would not compare equal.
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

run_result run_bench_program(std::vector<std::string> args, int timeout_ms) {
  args.insert(args.begin(), VORBLIT_BENCH_BINARY);
  EngineProcess program(args);
  run_result result;
  while (auto line = program.read_line(timeout_ms)) result.lines.push_back(*line);
  // The wait follows the read loop because a program blocked on a full pipe cannot end. The
  // timeout goes to each read and to the wait separately, not to the run as a whole.
  result.exit_code = program.wait_exit(timeout_ms);
  return result;
}

TEST(BenchProgram, SeedMustBeANumber) {
  EXPECT_EQ(run_bench_program({"--seed", "x1", "clock", "5"}, 5000).exit_code, 2);
  // 5:30 is 5 * 60 + 30 = 330 seconds.
  const run_result clock = run_bench_program({"--seed", "7", "clock", "5:30"}, 5000);
  EXPECT_EQ(clock.exit_code, 0);
  EXPECT_EQ(clock.lines, std::vector<std::string>{"# Total Initial Time = 330 sec."});
}

// The node total that the last change to the search or the evaluation left behind.
double committed_bench_nodes() {
  std::ifstream in(TEST_DATA_DIR "/bench-nodes.txt");
  // Stays -1 when the file cannot be opened, a value no node total can equal.
  double nodes = -1;
  in >> nodes;
  return nodes;
}

// The whole report, line by line. With the seed fixed, its node total is a regression
// signature: it matches the committed total.
TEST(SlowBench, ReportOfTheTenPositions) {
  const run_result bench = run_bench_program({"--seed", "1", "bench"}, 300000);
  ASSERT_EQ(bench.exit_code, 0);
  const auto& lines = bench.lines;
  // With ten positions this is 3 + 30 + 4 + 10 + 3 = 50 lines. The check must be fatal, since the
  // code below indexes without looking at the size.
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
  double nodes = 0, ms = 0;
  for (int i = 0; i < BENCH_POSITION_COUNT; ++i) {
    int number = 0, depth = 0;
    double row_nodes = 0, seconds = 0;
    // Node counts and times are not known beforehand, so they are read from the row and printed
    // again; the second text must match the first, which checks the column widths.
    ASSERT_EQ(std::sscanf(lines[at].c_str(), "# %d %d %lf %lf", &number, &depth, &row_nodes, &seconds), 4)
        << lines[at];
    EXPECT_EQ(lines[at], formatted("# %2d   %2d %12.0f   %8.3f", i + 1, 6, row_nodes, seconds));
    nodes += row_nodes;
    ms += seconds * 1000;
    ++at;
  }
  EXPECT_EQ(lines[at++], "");
  double t_time = 0, t_nodes = 0, nps = 0;
  int t_score = -1;
  ASSERT_EQ(std::sscanf(lines[at].c_str(), "# t_time=%lf msec, t_nodes=%lf, ave_nps=%lfK, t_score=%d.",
                        &t_time, &t_nodes, &nps, &t_score),
            4)
      << lines[at];
  EXPECT_EQ(lines[at], formatted("# t_time=%0.0f msec, t_nodes=%0.0f, ave_nps=%0.0fK, t_score=%d.", t_time,
                                 t_nodes, nps, t_score));
  EXPECT_NEAR(t_time, ms, 1);
  EXPECT_EQ(t_nodes, nodes);
  // Nodes per millisecond equal thousands of nodes per second: 50000 nodes in 20 ms give 2500K.
  // The lower bound of 1 ms avoids dividing by zero.
  EXPECT_NEAR(nps, nodes / std::max(ms, 1.0), 1);
  EXPECT_EQ(t_score % 10, 0);
  EXPECT_LE(t_score, 100);
  EXPECT_EQ(lines[++at], "");
  EXPECT_EQ(t_nodes, committed_bench_nodes())
      << "the bench node total moved: when a change to the search or the evaluation explains it, "
         "write the new total into tests/engine/data/bench-nodes.txt and say why in the commit";
}

}  // namespace
