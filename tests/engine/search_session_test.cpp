// Commands a GUI sends while the engine searches: answered at once, ignored, or ending the
// search or the process.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "uci_session.h"

namespace {

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool is_white_move(const std::string& move) {
  return move.size() >= 4 && (move[1] == '1' || move[1] == '2');
}
bool is_black_move(const std::string& move) {
  return move.size() >= 4 && (move[1] == '7' || move[1] == '8');
}

// An engine that is searching the start position without a limit.
struct SearchingEngine : UciEngine {
  SearchingEngine() {
    send("position startpos");
    send("go infinite");
    read_for(100);
  }
};

TEST(DuringSearch, IsreadyUciAndHelpAreAnsweredAndTheSearchGoesOn) {
  SearchingEngine engine;
  engine.send("isready");
  auto lines = engine.read_until("readyok", 2000);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(count_lines_starting(lines, "bestmove"), 0);

  engine.send("uci");
  lines = engine.read_until("uciok", 2000);
  EXPECT_TRUE(has_line(lines, "id name Vorblit 2000"));
  EXPECT_EQ(count_lines_starting(lines, "bestmove"), 0);

  engine.send("help");
  lines = engine.read_for(300);
  EXPECT_EQ(count_lines_starting(lines, "Option "), 4);
  EXPECT_TRUE(has_line(lines, "type uci to see the engine informations and options it supports."));
  EXPECT_EQ(count_lines_starting(lines, "bestmove"), 0);

  engine.send("stop");
  lines = engine.read_until("bestmove", 2000);
  EXPECT_TRUE(is_white_move(bestmove_of(lines))) << bestmove_of(lines);
}

// "position", "setoption" and "go" are dropped without a reply; the search and, after it, the
// engine's board and options are as before.
TEST(DuringSearch, PositionSetoptionAndGoAreIgnored) {
  SearchingEngine engine;
  engine.send("position fen 4k3/8/8/8/8/8/8/3QK3 b - - 0 1");
  engine.send("setoption name Ponder value true");
  engine.send("go depth 1");
  // Only the search's own reports come before "readyok".
  for (const std::string& line : engine.lines_before_ready(2000))
    EXPECT_TRUE(line_starts_with(line, "info nodes ") || line_starts_with(line, "info depth "))
        << line;
  engine.send("stop");
  auto lines = engine.read_until("bestmove", 2000);
  EXPECT_TRUE(is_white_move(bestmove_of(lines))) << bestmove_of(lines);
  EXPECT_EQ(count_lines_starting(engine.read_for(300), "bestmove"), 0);

  // The stopped infinite search took its move back: the start position again, Ponder still off.
  lines = engine.search("go depth 3");
  EXPECT_TRUE(is_white_move(bestmove_of(lines))) << bestmove_of(lines);
  EXPECT_EQ(ponder_move_of(lines), "");
}

// "ucinewgame" in a search must not forget the game: the stopped search takes its move back
// from the game it started in.
TEST(DuringSearch, UcinewgameKeepsTheGame) {
  UciEngine engine;
  engine.send("position startpos moves e2e4");
  engine.send("go infinite");
  engine.read_for(100);
  engine.send("ucinewgame");
  engine.send("stop");
  auto lines = engine.read_until("bestmove", 2000);
  EXPECT_TRUE(is_black_move(bestmove_of(lines))) << bestmove_of(lines);
  lines = engine.search("go depth 2");
  EXPECT_TRUE(is_black_move(bestmove_of(lines))) << bestmove_of(lines);
}

TEST(DuringSearch, QuitAndEndOfInputEndTheProcessWithoutAReply) {
  for (const char* ending : {"quit", ""}) {
    SearchingEngine engine;
    if (*ending)
      engine.send(ending);
    else
      engine.close_input();
    EXPECT_EQ(engine.wait_exit(), 0) << ending;
    EXPECT_EQ(count_lines_starting(engine.read_for(100), "bestmove"), 0) << ending;
  }
}

// "stop" that arrives with "go" is read at the search's first node, before any root move has a
// score; a legal move is still the answer, never "0000".
TEST(DuringSearch, StopBeforeTheFirstRootMoveStillAnswersALegalMove) {
  struct {
    const char* position;
    const char* go;
    bool white;
  } const cases[] = {
      {"position startpos", "go infinite", true},
      {"position startpos moves e2e4", "go wtime 60000 btime 60000", false},
      {"position startpos", "go infinite searchmoves h2h4", true},
  };
  for (const auto& c : cases) {
    UciEngine engine;
    engine.send(c.position);
    engine.send_raw(std::string(c.go) + "\nstop\n");
    const auto lines = engine.read_until("bestmove", 3000);
    const std::string best = bestmove_of(lines);
    EXPECT_TRUE(c.white ? is_white_move(best) : is_black_move(best)) << c.go << ": " << best;
  }
}

// Node reports come at the first check after 500 ms and then about every 500 ms.
TEST(DuringSearch, NodeReportsEveryHalfSecond) {
  UciEngine engine;
  engine.send("position startpos");
  engine.send("go infinite");
  const auto early = engine.read_for(400);
  const auto later = engine.read_for(1300);
  engine.send("stop");
  engine.read_until("bestmove", 2000);
  auto reports = [](const std::vector<std::string>& lines) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
      return line_starts_with(l, "info nodes ") && l.find(" nps ") != std::string::npos;
    }));
  };
  EXPECT_EQ(reports(early), 0);
  EXPECT_GE(reports(later), 2);
  EXPECT_LE(reports(later), 3);
}

}  // namespace
