// The position command and the table allocation over the engine's real interface.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine_process.h"
#include "tt.h"

namespace {

using lines = std::vector<std::string>;

lines replies_to(EngineProcess& engine, const lines& commands) {
  for (const auto& c : commands) engine.send(c);
  engine.send("isready");
  lines got = engine.read_until("readyok", 20000);
  EXPECT_FALSE(got.empty()) << "no readyok";
  if (!got.empty()) got.pop_back();
  return got;
}

constexpr const char* reset_line = "info string reset to orig board position";

struct fen_error_case {
  std::string fen;
  std::string error;  // empty when the text is accepted
};

void PrintTo(const fen_error_case& c, std::ostream* out) { *out << '"' << c.fen << '"'; }

class FenErrors : public testing::TestWithParam<fen_error_case> {};

TEST_P(FenErrors, AreReportedAndTheStartPositionIsSet) {
  EngineProcess engine;
  engine.skip_banner();
  const auto& c = GetParam();
  const lines expected = c.error.empty() ? lines{} : lines{"info string fen error " + c.error, reset_line};
  EXPECT_EQ(replies_to(engine, {"position fen " + c.fen}), expected);
  // The moves of the same line are played from the position that was set.
  EXPECT_EQ(replies_to(engine, {"position fen " + c.fen + " moves e2e4 e7e5 g1f3"}), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FenErrors,
    testing::Values(
        fen_error_case{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", ""},
        fen_error_case{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKKBNR w KQkq - 0 1", "too many white king"},
        fen_error_case{"8/8/8/8/8/8/8/8 w - - 0 1", "there's no white king"},
        fen_error_case{"", "there's no white king"},
        fen_error_case{"k7/8/8/8/8/8/8/8 w - - 0 1", "there's no white king"},
        fen_error_case{"kk6/8/8/8/8/8/8/K7 w - - 0 1", "too many dark king"},
        fen_error_case{"8/8/8/8/8/8/8/K7 w - - 0 1", "there's no dark king"},
        // The king checks come first, in their order, whatever else is wrong.
        fen_error_case{"KK6/8/8/8/8/8/8/8/8/8 x", "too many white king"},
        fen_error_case{"k7/8/8/8/8/8/8/K7/8 w - - 0 1", "too many squares"},
        fen_error_case{"K6k/8/8/8/8/8/8/8/8/8/8 w", "too many squares"},
        fen_error_case{"NNNNNNNN/NNNNNNNN/N7/8/8/8/8/K6k w - - 0 1", "too many white knight"},
        fen_error_case{"k7/pppppppp/pppppppp/p7/8/8/8/K7 w - - 0 1", "too many dark pawn"},
        fen_error_case{"QQQQQQQQ/QQQQQQQQ/P7/8/8/8/8/K6k w - - 0 1", "too many white men"},
        // Sixteen men a side at most, whatever their kinds.
        fen_error_case{"k2Q3Q/B2r2b1/1QnqNb2/1nQrBN2/qqRpqrQR/1NBrqN2/1QnQNQ2/q2q2bK w - - 0 1",
                       "too many white men"},
        fen_error_case{"rnbqkbnr/pppppppp/n7/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "too many dark men"},
        fen_error_case{"rnbqkbnr/pppppppp/8/8/8/3N4/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "too many white men"},
        fen_error_case{"k7/8/8/8/8/8/8/K7", "there's no side to move"},
        fen_error_case{"k7/8/8/8/8/8/8/K7 ", "there's no side to move"},
        fen_error_case{"k7/8/8/8/8/8/8/K7 x - - 0 1", "there's no side to move"},
        fen_error_case{"k7/8/8/8/8/8/8/K7 w e3 e33 1234", ""}));

TEST(PositionCommand, FenTextIsCutAfter127Characters) {
  // Blanks pad the text so that the side field falls beyond the cut.
  EngineProcess engine;
  engine.skip_banner();
  EXPECT_EQ(replies_to(engine, {"position fen k7/8/8/8/8/8/8/K7" + std::string(120, '/') + " w"}),
            (lines{"info string fen error there's no side to move", reset_line}));
  EXPECT_EQ(replies_to(engine, {"position fen k7/8/8/8/8/8/8/K7" + std::string(90, '/') + " w"}), lines{});
}

TEST(PositionCommand, JunkNeverEndsTheEngine) {
  EngineProcess engine;
  engine.skip_banner();
  lines junk = {
      "position",
      "position ",
      "position fen",
      "position fen ",
      "position startpos moves",
      "position startpos moves ",
      "position startpos moves e",
      "position startpos moves e2e",
      "position startpos moves e2e4e7e5",
      "position startpos moves e7e5 e2e4",
      "position startpos moves e9e8 a0a1 i2i4 e2e4",
      "position startpos moves     e2e4      e7e5    ",
      "position fen moves e2e4",
      "position fen 8/8/8/8/8/8/8/8 b - - 0 1 moves e7e5",
      "position fen " + std::string(5000, 'K'),
      "position fen " + std::string(5000, '8'),
      "position fen " + std::string(5000, 'p') + " w moves a7a5",
      "position fen K6k/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8/8 w - - 0 1",
      "position fen k7/P7/8/8/8/8/8/K7 w - a1 0 1 moves a7a8 a7b8",
      "position fen 7k/8/8/8/8/8/8/K6P w - h9 999 1 moves h1h2",
      "position fen P6k/8/8/8/8/8/8/K6p b - - 0 1 moves h1h0 h8g8",
      "position fen k7/8/8/8/8/8/8/K7 \xff\xfe\x80 moves \x01\x02\x03\x04\x05",
      "position startpos moves " + std::string(20000, 'x'),
      "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e3 0 1 moves d2d4 e7e5 d4e5",
  };
  for (const auto& line : junk) engine.send(line);
  // The FEN errors among them are reported, each followed by the reset; nothing else is said.
  const lines got = replies_to(engine, {});
  ASSERT_EQ(got.size() % 2, 0u);
  for (std::size_t i = 0; i < got.size(); i += 2) {
    EXPECT_EQ(got[i].rfind("info string fen error ", 0), 0u) << got[i];
    EXPECT_EQ(got[i + 1], reset_line);
  }
  engine.send("quit");
  EXPECT_EQ(engine.wait_exit(), 0);
}

TEST(PositionCommand, MoveListLongerThanTheUndoStackIsPlayed) {
  std::string line = "position startpos moves";
  for (int i = 0; i < 700; ++i) line += " g1f3 g8f6 f3g1 f6g8";  // 2800 moves
  line += " e2e4 e7e5";
  EngineProcess engine;
  engine.skip_banner();
  EXPECT_EQ(replies_to(engine, {line, line, "ucinewgame", line}), lines{});
  engine.send("quit");
  EXPECT_EQ(engine.wait_exit(), 0);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool memory_can_be_limited = false;  // the sanitizer's shadow memory needs the room
#else
constexpr bool memory_can_be_limited = true;
#endif

// The engine under a limit on its address space, in kilobytes.
std::vector<std::string> limited_engine(int kilobytes) {
  return {"/bin/sh", "-c", "ulimit -v " + std::to_string(kilobytes) + " && exec " VORBLIT_BINARY};
}

TEST(TableAllocation, FailureAtStartUpEndsTheEngineWithCodeOne) {
  if (!memory_can_be_limited) GTEST_SKIP() << "address space cannot be limited under the sanitizer";
  EngineProcess engine(limited_engine(40000));  // the default 64 MB table cannot fit
  engine.skip_banner();
  EXPECT_EQ(engine.read_line(), "info string main memory was not successfully allocated");
  EXPECT_EQ(engine.wait_exit(), 1);
}

TEST(TableAllocation, FailureAtAHashChangeEndsTheEngineWithCodeOne) {
  if (!memory_can_be_limited) GTEST_SKIP() << "address space cannot be limited under the sanitizer";
  EngineProcess engine(limited_engine(150000));
  engine.skip_banner();
  EXPECT_EQ(replies_to(engine, {"setoption name Hash value 128"}), lines{"info string Hash is set to 128mb"});
  engine.send("setoption name Hash value 256");
  EXPECT_EQ(engine.read_line(), "info string main memory was not successfully allocated");
  EXPECT_EQ(engine.wait_exit(), 1);
}

// VmRSS of the process, in kilobytes.
long resident_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string word; status >> word;)
    if (word == "VmRSS:" && status >> word) return std::stol(word);
  return -1;
}

long table_kb(int mb) { return static_cast<long>(tt_buckets_for(mb) * sizeof(tt_bucket) / 1024); }

// The pawn table (1 MB, in a whole 2 MB page) and the evaluation table (2 MB), resident from the
// start whatever the Hash.
constexpr long FIXED_TABLES_KB = 4 * 1024;

// Every page of the tables is written before readyok, so that no search pays for a first touch.
TEST(TableAllocation, TablesAreResidentWhenReadyokAnswers) {
  EngineProcess engine;
  engine.skip_banner();
  EXPECT_EQ(replies_to(engine, {}), lines{});
  EXPECT_GE(resident_kb(engine.pid()), table_kb(64) + FIXED_TABLES_KB) << "at the default Hash of 64";

  EXPECT_EQ(replies_to(engine, {"setoption name Hash value 256"}), lines{"info string Hash is set to 256mb"});
  const long at_256 = resident_kb(engine.pid());
  EXPECT_GE(at_256, table_kb(256) + FIXED_TABLES_KB);

  EXPECT_EQ(replies_to(engine, {"setoption name Hash value 2"}), lines{"info string Hash is set to 2mb"});
  EXPECT_LT(resident_kb(engine.pid()), at_256 - table_kb(256) + table_kb(2) + 1024) << "the old table is given back";
  engine.send("quit");
  EXPECT_EQ(engine.wait_exit(), 0);
}

}  // namespace
