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
