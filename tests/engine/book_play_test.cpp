// The book and the handicap modes as a GUI meets them: through UCI, with the engine's own
// book file "Vorblit.bin" in its working directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "temp_dir.h"
#include "uci_session.h"

namespace {

const std::set<std::string> first_moves = {"a2a3", "a2a4", "b2b3", "b2b4", "c2c3", "c2c4", "d2d3",
                                           "d2d4", "e2e3", "e2e4", "f2f3", "f2f4", "g2g3", "g2g4",
                                           "h2h3", "h2h4", "b1a3", "b1c3", "g1f3", "g1h3"};

TEST(BookInPlay, TheStartPositionIsAnsweredFromTheBookWithoutSearching) {
  TempDir dir;
  std::filesystem::copy_file(TEST_DATA_DIR "/test-book.bin", dir.file("Vorblit.bin"));
  UciEngine engine(dir.path().string());
  engine.send("setoption name OwnBook value true");
  engine.send("position startpos");
  const auto lines = engine.search("go wtime 2000 btime 2000");
  const std::string move = bestmove_of(lines);
  EXPECT_TRUE(first_moves.count(move)) << move;
  EXPECT_EQ(last_line_starting(lines, "info string book move is "), "info string book move is " + move);
  EXPECT_EQ(count_lines_starting(lines, "info depth"), 0);

  // Out of the book (bare kings are not in it) the engine searches.
  engine.send("position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  const auto searched = engine.search("go depth 2 wtime 5000 btime 5000");
  EXPECT_EQ(count_lines_starting(searched, "info string book"), 0);
  EXPECT_GT(count_lines_starting(searched, "info depth"), 0);
}

TEST(BookInPlay, AMissingBookIsNamedAndTheEngineSearches) {
  TempDir dir;
  UciEngine engine(dir.path().string());
  engine.send("setoption name OwnBook value true");
  engine.send("position startpos");
  const auto lines = engine.search("go depth 2 wtime 2000 btime 2000");
  EXPECT_EQ(count_lines_starting(lines, "info string Vorblit.bin book is not found"), 1);
  EXPECT_TRUE(first_moves.count(bestmove_of(lines)));
}

// A book that opens but cannot be read, here a folder of the book's name, is as good as none.
TEST(BookInPlay, AnUnreadableBookIsNamedAsMissingAndTheEngineSearches) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("Vorblit.bin"));
  UciEngine engine(dir.path().string());
  engine.send("setoption name OwnBook value true");
  engine.send("position startpos");
  const auto lines = engine.search("go depth 2 wtime 2000 btime 2000");
  EXPECT_EQ(count_lines_starting(lines, "info string Vorblit.bin book is not found"), 1);
  EXPECT_GT(count_lines_starting(lines, "info depth"), 0);
  EXPECT_TRUE(first_moves.count(bestmove_of(lines)));
}

// A forced reply shortens the deadline of each depth by half the move time. With a handicap
// each depth's last pass searches the one root move that the earlier passes left; that is no
// forced reply, so every depth is searched.
TEST(HandicapInPlay, OnlyAForcedReplyInCheckCutsTheTime) {
  struct {
    const char* decent;
    const char* position;
    int min_depths;
    int max_depths;
  } const cases[] = {
      {"true", "position fen 8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1", 6, 6},
      {"false", "position fen 8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1", 6, 6},
      // Be8 is the only move: at most one iteration after the deadline has gone.
      {"false", "position fen R6k/6pp/8/7b/8/8/8/6K1 b - - 0 1", 1, 3},
      {"true", "position fen R6k/6pp/8/7b/8/8/8/6K1 b - - 0 1", 1, 3},
  };
  for (const auto& c : cases) {
    UciEngine engine;
    engine.send(std::string("setoption name Decent value ") + c.decent);
    engine.send(c.position);
    const auto lines = engine.search("go movetime 2000 depth 6", 10000);
    const int depths = count_lines_starting(lines, "info depth ");
    EXPECT_GE(depths, c.min_depths) << c.decent << " " << c.position;
    EXPECT_LE(depths, c.max_depths) << c.decent << " " << c.position;
    EXPECT_NE(bestmove_of(lines), "") << c.decent << " " << c.position;
  }
}

TEST(HandicapInPlay, DecentReportsTheBestLineOfEveryDepthAsMultipvOne) {
  UciEngine engine;
  engine.send("setoption name Decent value true");
  engine.send("position startpos moves e2e4 e7e5");
  const auto lines = engine.search("go depth 2");
  EXPECT_EQ(count_lines_starting(lines, "info depth 1 multipv 1 score cp "), 1);
  EXPECT_EQ(count_lines_starting(lines, "info depth 2 multipv 1 score cp "), 1);
  EXPECT_NE(bestmove_of(lines), "");
  EXPECT_NE(bestmove_of(lines), "0000");
}

TEST(HandicapInPlay, DecentStoppedInAnInfiniteSearchSendsItsChoice) {
  UciEngine engine;
  engine.send("setoption name Decent value true");
  engine.send("position startpos");
  engine.send("go infinite");
  const auto reports = engine.read_for(400);
  engine.send("stop");
  const auto lines = engine.read_until("bestmove");
  EXPECT_GT(count_lines_starting(reports, "info depth 1 multipv 1 "), 0);
  EXPECT_TRUE(first_moves.count(bestmove_of(lines))) << bestmove_of(lines);
}

}  // namespace
