// Move-path counts: the committed count file through the bench program, the per-move
// breakdown's format, and a count that picks the generator the search would pick.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "attacks.h"
#include "board.h"
#include "engine_process.h"
#include "movegen.h"
#include "perft_file.h"
#include "position_helpers.h"
#include "temp_dir.h"

// Names the line in test listings rather than dumping its bytes.
void PrintTo(const perft_case& c, std::ostream* out) { *out << '"' << c.fen << '"'; }

namespace {

using lines = std::vector<std::string>;

constexpr const char* count_file = TEST_DATA_DIR "/perft.txt";
constexpr const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Counts up to this many leaves keep the normal suite to a few seconds.
constexpr std::uint64_t QUICK_LEAVES = 200000;

struct bench_run {
  lines output;
  int exit_code;
};

bench_run run_bench(std::vector<std::string> args, int timeout_ms = 60000) {
  args.insert(args.begin(), VORBLIT_BENCH_BINARY);
  EngineProcess bench(args);
  bench_run run;
  while (auto line = bench.read_line(timeout_ms)) run.output.push_back(*line);
  run.exit_code = bench.wait_exit(timeout_ms);
  return run;
}

// Whether the text is the pattern with each '#' standing for one or more digits.
bool matches(const std::string& text, const std::string& pattern) {
  std::size_t t = 0;
  for (char p : pattern) {
    if (p != '#') {
      if (t == text.size() || text[t++] != p) return false;
      continue;
    }
    const std::size_t digits_from = t;
    while (t < text.size() && text[t] >= '0' && text[t] <= '9') ++t;
    if (t == digits_from) return false;
  }
  return t == text.size();
}

const std::vector<perft_case>& count_cases() {
  static const std::vector<perft_case> cases = read_perft_file(count_file);
  return cases;
}

// The deepest depth whose count stays within the leaves.
int quick_depth(const perft_case& c, std::uint64_t leaves) {
  int depth = 1;
  while (depth < static_cast<int>(c.counts.size()) && c.counts[depth] <= leaves) ++depth;
  return depth;
}

class CountFile : public testing::TestWithParam<perft_case> {};

TEST_P(CountFile, BenchPerftGivesTheCount) {
  const perft_case& c = GetParam();
  const int depth = quick_depth(c, QUICK_LEAVES);
  const bench_run run = run_bench({"perft", std::to_string(depth), c.fen});
  EXPECT_EQ(run.exit_code, 0);
  ASSERT_FALSE(run.output.empty());
  EXPECT_EQ(run.output.back(), std::to_string(c.counts[depth - 1])) << c.fen << " depth " << depth;
}

// The search's choice: king moves in double check, evasions in single check, else all moves.
double search_generator_perft(int depth) {
  if (side_in_check(side_to_move)) {
    find_checkers(side_to_move);
    if (checker_squares[1] >= 0)
      generate_king_moves();
    else
      generate_evasions();
  } else {
    generate_all_moves();
  }
  double count = 0;
  const int end = move_list_start[search_ply + 1];
  for (int i = move_list_start[search_ply]; i < end; ++i) {
    if (!play_move(move_list[i].move)) continue;
    count += depth == 1 ? 1 : search_generator_perft(depth - 1);
    take_back();
  }
  return count;
}

void expect_search_generator_counts(const perft_case& c, std::uint64_t leaves) {
  prepare_engine_tables();
  set_position(c.fen.c_str());
  for (int depth = 1; depth <= quick_depth(c, leaves); ++depth)
    EXPECT_EQ(search_generator_perft(depth), static_cast<double>(c.counts[depth - 1])) << c.fen << " depth " << depth;
}

TEST_P(CountFile, SearchGeneratorsGiveTheSameCounts) { expect_search_generator_counts(GetParam(), QUICK_LEAVES); }

// The moves of the list at the current ply, sorted.
std::vector<packed_move> sorted_list() {
  std::vector<packed_move> moves;
  for (int i = move_list_start[search_ply]; i < move_list_start[search_ply + 1]; ++i) moves.push_back(move_list[i].move);
  std::sort(moves.begin(), moves.end());
  return moves;
}

// Every position of the tree to the depth: perft's generator lists the same moves as the
// search's full generator, flags and promotions included.
void expect_same_moves_as_the_search_generator(int depth, const std::string& fen) {
  generate_all_moves();
  const std::vector<packed_move> all = sorted_list();
  generate_perft_moves();
  ASSERT_EQ(sorted_list(), all) << fen << " at ply " << search_ply;
  if (depth == 0) return;
  for (packed_move move : all) {
    if (!play_move(move)) continue;
    expect_same_moves_as_the_search_generator(depth - 1, fen);
    take_back();
  }
}

TEST_P(CountFile, PerftGeneratorListsTheMovesOfTheFullGenerator) {
  prepare_engine_tables();
  set_position(GetParam().fen.c_str());
  expect_same_moves_as_the_search_generator(2, GetParam().fen);
}

// Deeper levels, for the label that the quick runs leave out.
TEST_P(CountFile, SlowSearchGeneratorsAtDepth) { expect_search_generator_counts(GetParam(), 20000000); }

INSTANTIATE_TEST_SUITE_P(Perft, CountFile, testing::ValuesIn(count_cases()),
                         [](const testing::TestParamInfo<perft_case>& param) {
                           return "line" + std::to_string(param.param.line_number);
                         });

TEST(PerftFile, HoldsEveryCount) {
  std::size_t counts = 0;
  for (const auto& c : count_cases()) counts += c.counts.size();
  EXPECT_EQ(count_cases().size(), 27u);
  EXPECT_EQ(counts, 135u);
}

TEST(PerftSuiteSlow, EveryCountOfTheFileMatches) {
  const bench_run run = run_bench({"perft-suite", count_file}, 1500000);
  EXPECT_EQ(run.exit_code, 0);
  ASSERT_FALSE(run.output.empty());
  EXPECT_EQ(run.output.back().rfind("total: 135 counts, 0 mismatches, ", 0), 0u) << run.output.back();
}

TEST(PerftBench, SuiteReportsEachLineAndAMismatch) {
  const bench_run run = run_bench({"perft-suite", count_file, "2"});
  EXPECT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.output.size(), 28u);
  EXPECT_TRUE(matches(run.output[0], "  1 D1 20 D2 400  pass  # leaves/s")) << run.output[0];
  EXPECT_EQ(run.output.back().rfind("total: 54 counts, 0 mismatches, ", 0), 0u) << run.output.back();

  TempDir dir;
  std::ofstream(dir.file("wrong.txt")) << start << " ;D1 20 ;D2 401\n";
  const bench_run failing = run_bench({"perft-suite", dir.file("wrong.txt")});
  EXPECT_EQ(failing.exit_code, 1);
  ASSERT_EQ(failing.output.size(), 2u);
  EXPECT_NE(failing.output[0].find("D2 400(expected 401)  FAIL"), std::string::npos) << failing.output[0];
}

TEST(PerftBench, PerftPrintsTheCountLast) {
  EXPECT_EQ(run_bench({"perft", "0", start}).output.back(), "1");
  EXPECT_EQ(run_bench({"perft", "3", start}).output.back(), "8902");
  // The FEN may also come as separate words.
  EXPECT_EQ(run_bench({"perft", "2", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "w", "KQkq", "-"}).output.back(), "400");
  EXPECT_EQ(run_bench({"perft", "x", start}).exit_code, 2);
  EXPECT_EQ(run_bench({"perft", "3"}).exit_code, 2);
  EXPECT_EQ(run_bench({"divide", "0", start}).exit_code, 2);
}

TEST(PerftBench, DivideListsTheMovesThenTheSummary) {
  const bench_run run = run_bench({"divide", "1", start});
  EXPECT_EQ(run.exit_code, 0);
  lines expected = {""};
  for (const char* move : {"a2a3", "a2a4", "b2b3", "b2b4", "c2c3", "c2c4", "d2d3", "d2d4", "e2e3", "e2e4", "f2f3",
                           "f2f4", "g2g3", "g2g4", "h2h3", "h2h4", "b1a3", "b1c3", "g1f3", "g1h3"})
    expected.push_back(std::string(" ") + move + " - 1");
  expected.insert(expected.end(), {"", " Perft 1 Summary", " Nodes: 20"});
  ASSERT_EQ(run.output.size(), expected.size() + 3);
  EXPECT_EQ(lines(run.output.begin(), run.output.begin() + expected.size()), expected);
  EXPECT_TRUE(matches(run.output[24], " Time: #.# sec")) << run.output[24];
  EXPECT_TRUE(matches(run.output[25], " Nodes/sec: #")) << run.output[25];
  EXPECT_EQ(run.output[26], "");

  // Refused moves are not printed: in check only the legal answers appear.
  const bench_run check = run_bench({"divide", "2", "4k3/8/8/8/1b6/8/8/R3K2R w KQ - 0 1"});
  ASSERT_GE(check.output.size(), 7u);
  lines answers;
  long total = 0;
  for (std::size_t i = 1; i < 5; ++i) {
    answers.push_back(check.output[i].substr(0, 8));
    total += std::stol(check.output[i].substr(8));
  }
  EXPECT_EQ(answers, (lines{" e1e2 - ", " e1f2 - ", " e1d1 - ", " e1f1 - "}));
  EXPECT_EQ(check.output[5], "");
  EXPECT_EQ(check.output[7], " Nodes: " + std::to_string(total));
}

}  // namespace
