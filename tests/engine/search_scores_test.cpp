// What the search finds and reports: mates, roots without a move, and the draw rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "uci_session.h"

namespace {

constexpr const char* back_rank_mate = "6k1/5ppp/8/8/8/8/8/R5K1 w - - %d 80";

std::string with_halfmove_clock(const char* fen, int clock) {
  char text[128];
  std::snprintf(text, sizeof text, fen, clock);
  return text;
}

TEST(SearchScores, MateInOneIsFoundAndReportedAsMate) {
  UciEngine engine;
  engine.send("position fen " + with_halfmove_clock(back_rank_mate, 0));
  const auto lines = engine.search("go depth 4");
  EXPECT_EQ(bestmove_of(lines), "a1a8");
  const auto score = last_score(lines);
  ASSERT_TRUE(score);
  EXPECT_TRUE(score->mate);
  EXPECT_EQ(score->value, 1);
  EXPECT_NE(last_line_starting(lines, "info depth 4 ").find(" score mate 1 "), std::string::npos);
}

TEST(SearchScores, BeingMatedInOneIsANegativeMate) {
  UciEngine engine;
  // Black's only move is Ka7, and Ra1 mates.
  engine.send("position fen k7/2K5/8/8/8/8/8/7R b - - 0 1");
  const auto lines = engine.search("go depth 4");
  const auto score = last_score(lines);
  ASSERT_TRUE(score);
  EXPECT_TRUE(score->mate);
  EXPECT_EQ(score->value, -1);
}

struct no_move_case {
  const char* name;
  const char* fen;
};
const no_move_case roots_without_a_move[] = {
    {"mated", "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3"},
    {"stalemated", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"},
};

TEST(SearchScores, RootsWithoutAMoveAnswerNullMoveWithoutIterationLines) {
  for (const auto& c : roots_without_a_move) {
    UciEngine engine;
    engine.send(std::string("position fen ") + c.fen);
    const auto lines = engine.search("go depth 5");
    EXPECT_EQ(count_lines_starting(lines, "info depth"), 0) << c.name;
    EXPECT_EQ(bestmove_of(lines), "0000") << c.name;
  }
}

// The unlimited searches: a mated root answers at once; a stalemated one searches nothing but
// must still hear "stop", "quit" and the end of its input.
TEST(SearchScores, UnlimitedSearchesOfRootsWithoutAMoveEnd) {
  {
    UciEngine engine;
    engine.send(std::string("position fen ") + roots_without_a_move[0].fen);
    EXPECT_EQ(bestmove_of(engine.search("go infinite", 5000)), "0000");
  }
  for (const char* ending : {"stop", "quit", ""}) {
    UciEngine engine;
    engine.send(std::string("position fen ") + roots_without_a_move[1].fen);
    engine.send("go infinite");
    EXPECT_EQ(count_lines_starting(engine.read_for(300), "bestmove"), 0) << ending;
    if (std::string(ending) == "stop") {
      engine.send("stop");
      EXPECT_EQ(bestmove_of(engine.read_until("bestmove")), "0000");
      engine.send("quit");
    } else if (*ending) {
      engine.send(ending);
    } else {
      engine.close_input();
    }
    EXPECT_EQ(engine.wait_exit(), 0) << ending;
  }
}

// With the clock at 99 half-moves a mate still counts: the mating move gives check, and a
// position in check at 100 is no draw. At 100 every move reaches 101 and scores the draw,
// -15 from the engine's side.
TEST(SearchScores, FiftyMoveRule) {
  struct {
    int clock;
    bool mate;
    int value;
  } const cases[] = {{99, true, 1}, {100, false, -15}};
  for (const auto& c : cases) {
    UciEngine engine;
    engine.send("position fen " + with_halfmove_clock(back_rank_mate, c.clock));
    const auto score = last_score(engine.search("go depth 3"));
    ASSERT_TRUE(score) << c.clock;
    EXPECT_EQ(score->mate, c.mate) << c.clock;
    EXPECT_EQ(score->value, c.value) << c.clock;
  }
}

TEST(SearchScores, InsufficientMaterialScoresZero) {
  struct {
    const char* fen;
    bool drawn;
  } const cases[] = {
      {"8/8/8/4k3/8/8/8/4KN2 w - - 0 1", true},    // king and knight
      {"8/8/8/4k3/8/8/8/4KB2 b - - 0 1", true},    // king and bishop, the other side to move
      {"8/8/8/4k3/8/8/8/3NKN2 w - - 0 1", false},  // two knights are not too little
  };
  for (const auto& c : cases) {
    UciEngine engine;
    engine.send(std::string("position fen ") + c.fen);
    const auto lines = engine.search("go depth 4");
    for (const std::string& line : lines) {
      if (!line_starts_with(line, "info depth")) continue;
      EXPECT_EQ(number_after(line, "cp") == 0, c.drawn) << c.fen << ": " << line;
    }
    EXPECT_EQ(count_lines_starting(lines, "info depth 4 "), 1) << c.fen;
  }
}

// After Nf3 Nf6 Ng1 Ng8, Nf3 again repeats a position of the game: it scores RepeatScore from
// the engine's side, so a high value draws the engine into the repetition and a low one away.
TEST(SearchScores, RepetitionScoresRepeatScore) {
  struct {
    int repeat_score;
    bool repeats;
  } const cases[] = {{500, true}, {-500, false}};
  for (const auto& c : cases) {
    UciEngine engine;
    engine.send("setoption name RepeatScore value " + std::to_string(c.repeat_score));
    engine.send("position startpos moves g1f3 g8f6 f3g1 f6g8");
    const auto lines = engine.search("go depth 4");
    EXPECT_EQ(bestmove_of(lines) == "g1f3", c.repeats) << c.repeat_score;
    const auto score = last_score(lines);
    ASSERT_TRUE(score);
    EXPECT_EQ(score->value == c.repeat_score, c.repeats) << c.repeat_score;
  }
}

}  // namespace
