// Pondering as a GUI drives it: "go ponder" on the position with the expected reply appended,
// then "ponderhit" when the opponent played it, or "stop" when not.
#include <gtest/gtest.h>

#include <chrono>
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
// before that lets the search run on until then. The upper bound leaves room for a loaded
// machine.
TEST(Ponder, PonderhitBeforeTheLimitThinksOnToTheMoveTime) {
  PonderingEngine engine("go movetime 1000 ponder");
  EXPECT_EQ(count_lines_starting(engine.read_for(200), "bestmove"), 0);
  engine.send("ponderhit");
  const auto lines = engine.read_until("bestmove", 5000);
  EXPECT_TRUE(is_white_move(bestmove_of(lines))) << bestmove_of(lines);
  EXPECT_TRUE(is_black_move(ponder_move_of(lines))) << lines.back();
  EXPECT_GE(reported_time(lines), 1250);
  EXPECT_LE(reported_time(lines), 2000);
  // The move stays played: the next search is Black's.
  EXPECT_TRUE(is_black_move(bestmove_of(engine.search("go depth 1"))));
}

// Past the ponder limit a ponderhit ends the search at its next time check. The first node
// report comes after 500 ms of the engine's own clock, so a ponderhit sent when it arrives is
// past the limit of 375 ms however late the engine started its search.
TEST(Ponder, PonderhitAfterTheLimitAnswersAtOnce) {
  PonderingEngine engine("go movetime 300 ponder");
  const auto pondering = engine.read_until("info nodes ", 5000);
  ASSERT_FALSE(pondering.empty());
  EXPECT_EQ(count_lines_starting(pondering, "bestmove"), 0);
  engine.send("ponderhit");
  const auto started = std::chrono::steady_clock::now();
  const auto lines = engine.read_until("bestmove", 5000);
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - started)
                          .count();
  EXPECT_TRUE(is_white_move(bestmove_of(lines))) << bestmove_of(lines);
  EXPECT_GE(reported_time(lines), 500);
  // At once: no search and no wait after the ponderhit, only the engine's reaction time.
  EXPECT_LE(waited, 1000);
}

// The opponent played something else: the GUI stops the ponder search and throws its answer
// away. The engine takes back its move and the guessed reply, so its board is the game's again.
TEST(Ponder, StopWhilePonderingTakesBackTheMoveAndTheGuessedReply) {
  PonderingEngine engine("go movetime 1000 ponder");
  engine.read_for(200);
  engine.send("stop");
  const auto lines = engine.read_until("bestmove", 3000);
  EXPECT_TRUE(is_white_move(bestmove_of(lines))) << bestmove_of(lines);
  EXPECT_EQ(ponder_move_of(lines), "");
  EXPECT_TRUE(is_black_move(bestmove_of(engine.search("go depth 1"))));
}


// A ponder search that has completed MaxDepth waits for the GUI with the line of that depth; a
// ponderhit then answers with the same move and ponder move as the search without pondering.
TEST(Ponder, PonderhitAfterMaxDepthKeepsTheLineAndItsPonderMove) {
  UciEngine engine;
  engine.send("setoption name Ponder value true");
  engine.send("setoption name MaxDepth value 3");
  engine.send(pondered_position);
  const auto plain = engine.search("go wtime 100000 btime 100000", 10000);
  ASSERT_TRUE(is_black_move(ponder_move_of(plain))) << plain.back();

  engine.send(pondered_position);
  engine.lines_before_ready();
  engine.send("go ponder wtime 100000 btime 100000");
  auto lines = engine.read_until("info depth 3 ", 5000);
  ASSERT_FALSE(lines.empty());
  const auto waiting = engine.read_for(500);
  EXPECT_EQ(count_lines_starting(waiting, "info depth "), 0);
  engine.send("ponderhit");
  lines = engine.read_until("bestmove", 5000);
  EXPECT_EQ(bestmove_of(lines), bestmove_of(plain));
  EXPECT_EQ(ponder_move_of(lines), ponder_move_of(plain));
}

}  // namespace
