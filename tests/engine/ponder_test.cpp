// Pondering as a GUI drives it: "go ponder" on the position with the expected reply appended,
// then "ponderhit" when the opponent played it, or "stop" when not.
#include <gtest/gtest.h>

#include <string>

#include "uci_session.h"

namespace {

constexpr const char* pondered_position = "position startpos moves e2e4 e7e5";

// An engine with the Ponder option on, pondering White's third move.
struct PonderingEngine : UciEngine {
  explicit PonderingEngine(const char* go) {
    send("setoption name Ponder value true");
    send(pondered_position);
    // The search's clock starts at its go; the start-up and the table clearing of the position
    // come before it, so that the waits of the tests count from the go.
    lines_before_ready();
    send(go);
  }
};

bool is_white_move(const std::string& move) { return move.size() >= 4 && move[1] <= '2'; }
bool is_black_move(const std::string& move) { return move.size() >= 4 && move[1] >= '7'; }

std::int64_t reported_time(const std::vector<std::string>& lines) {
  return lines.size() < 2 ? -1 : number_after(lines[lines.size() - 2], "time").value_or(-1);
}

// "go movetime 1000 ponder" grants 1250 ms from the start of the ponder search; a ponderhit
// before that lets the search run on until then.
TEST(Ponder, PonderhitBeforeTheLimitThinksOnToTheMoveTime) {
  PonderingEngine engine("go movetime 1000 ponder");
  EXPECT_EQ(count_lines_starting(engine.read_for(200), "bestmove"), 0);
  engine.send("ponderhit");
  const auto lines = engine.read_until("bestmove", 3000);
  EXPECT_TRUE(is_white_move(bestmove_of(lines))) << bestmove_of(lines);
  EXPECT_TRUE(is_black_move(ponder_move_of(lines))) << lines.back();
  EXPECT_GE(reported_time(lines), 1200);
  EXPECT_LE(reported_time(lines), 1500);
  // The move stays played: the next search is Black's.
  EXPECT_TRUE(is_black_move(bestmove_of(engine.search("go depth 1"))));
}

// Past the ponder limit a ponderhit ends the search at its next time check.
TEST(Ponder, PonderhitAfterTheLimitAnswersAtOnce) {
  PonderingEngine engine("go movetime 300 ponder");
  EXPECT_EQ(count_lines_starting(engine.read_for(600), "bestmove"), 0);
  engine.send("ponderhit");
  const auto lines = engine.read_until("bestmove", 300);
  EXPECT_TRUE(is_white_move(bestmove_of(lines))) << bestmove_of(lines);
  // Counted from the start of the search, which the new position's table clearing delays a little.
  EXPECT_GE(reported_time(lines), 500);
  EXPECT_LE(reported_time(lines), 900);
}

// The opponent played something else: the GUI stops the ponder search and throws its answer
// away. The engine takes back its move and the guessed reply, so its board is the game's again.
TEST(Ponder, StopWhilePonderingTakesBackTheMoveAndTheGuessedReply) {
  PonderingEngine engine("go movetime 1000 ponder");
  engine.read_for(200);
  engine.send("stop");
  const auto lines = engine.read_until("bestmove", 1000);
  EXPECT_TRUE(is_white_move(bestmove_of(lines))) << bestmove_of(lines);
  EXPECT_EQ(ponder_move_of(lines), "");
  EXPECT_TRUE(is_black_move(bestmove_of(engine.search("go depth 1"))));
}

}  // namespace
