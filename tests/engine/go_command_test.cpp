// The go line as a GUI sends it: parsing, its messages, the depth and mate limits,
// searchmoves, and the engine's board after the reply.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "uci_session.h"

namespace {

struct go_reply_case {
  const char* line;
  std::vector<std::string> replies;  // everything before the following "readyok"
};

// Go lines that are answered at once and start no search.
const go_reply_case abandoned_go_cases[] = {
    {"go", {}},
    {"go ", {"info string unknown command \"go \"??"}},
    {"go    ", {"info string unknown command \"go \"??"}},
    {"go foo", {"info string unknown command \"go foo\"??"}},
    {"go foo bar", {"info string unknown command \"go bar\"??"}},
    {"go depth", {"info string missing depth param??"}},
    {"go movetime", {"info string missing movetime param??"}},
    {"go wtime", {"info string missing wtime param??"}},
    {"go btime", {"info string missing btime param??"}},
    {"go winc", {"info string missing winc param??"}},
    {"go binc", {"info string missing binc param??"}},
    {"go mate", {"info string missing mate param??"}},
    {"go movestogo", {"info string missing movestogo param??"}},
    {"go infinite wtime", {"info string missing wtime param??"}},
    {"go movetime abc",
     {"info string movetime param is not a digit??", "info string unknown command \"go abc\"??"}},
    {"go movetime -5",
     {"info string movetime param is not a digit??", "info string unknown command \"go -5\"??"}},
};

TEST(GoCommand, AbandonedLinesGiveTheirRepliesAndNoSearch) {
  UciEngine engine;
  for (const auto& c : abandoned_go_cases) {
    engine.send(c.line);
    EXPECT_EQ(engine.lines_before_ready(), c.replies) << c.line;
  }
}

TEST(GoCommand, LongUnknownTokenIsEchoedWhole) {
  UciEngine engine;
  const std::string token(10000, 'x');
  engine.send("go " + token);
  EXPECT_EQ(engine.lines_before_ready(),
            std::vector<std::string>{"info string unknown command \"go " + token + "\"??"});
}

TEST(GoCommand, DepthLimitsTheIterations) {
  UciEngine engine;
  engine.send("position startpos");
  const auto lines = engine.search("go depth 3");
  EXPECT_EQ(count_lines_starting(lines, "info depth 3 "), 1);
  EXPECT_EQ(count_lines_starting(lines, "info depth 4 "), 0);
  EXPECT_NE(bestmove_of(lines), "0000");
}

std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i <= line.size()) {
    const std::size_t end = std::min(line.find(' ', i), line.size());
    words.push_back(line.substr(i, end - i));
    i = end + 1;
  }
  return words;
}

bool is_number(const std::string& w, bool may_be_negative) {
  const std::size_t first = may_be_negative && !w.empty() && w[0] == '-' ? 1 : 0;
  return w.size() > first && std::all_of(w.begin() + static_cast<long>(first), w.end(),
                                         [](char c) { return c >= '0' && c <= '9'; });
}

bool is_move(const std::string& w) {
  auto file = [](char c) { return c >= 'a' && c <= 'h'; };
  auto rank = [](char c) { return c >= '1' && c <= '8'; };
  return (w.size() == 4 ||
          (w.size() == 5 && std::string("nbrq").find(w[4]) != std::string::npos)) &&
         file(w[0]) && rank(w[1]) && file(w[2]) && rank(w[3]);
}

// The line's words against the pattern's, in which "N" is an unsigned number, "I" a signed one,
// "cp|mate" either word, "M" a move and "M+" one or more moves to the end of the line.
bool matches(const std::string& line, const std::string& pattern) {
  const std::vector<std::string> words = words_of(line);
  std::size_t w = 0;
  for (const std::string& p : words_of(pattern)) {
    if (p == "M+") {
      if (w == words.size()) return false;
      return std::all_of(words.begin() + static_cast<long>(w), words.end(), is_move);
    }
    if (w == words.size()) return false;
    const std::string& word = words[w++];
    const bool ok = p == "N"         ? is_number(word, false)
                    : p == "I"       ? is_number(word, true)
                    : p == "M"       ? is_move(word)
                    : p == "cp|mate" ? word == "cp" || word == "mate"
                                     : word == p;
    if (!ok) return false;
  }
  return w == words.size();
}

// Every line of a search, as a GUI parses it: iteration lines, node reports, the closing nodes
// line and the best move with its ponder move.
TEST(GoCommand, SearchLinesHaveTheirExactFormats) {
  const std::string iteration =
      "info depth N seldepth N score cp|mate I time N nodes N nps N pv M+";
  const std::string report = "info nodes N nps N";
  const std::string closing = "info nodes N time N";
  const std::string best = "bestmove M ponder M";
  UciEngine engine;
  engine.send("setoption name Ponder value true");
  engine.lines_before_ready();
  engine.send("position startpos moves e2e4 e7e5 g1f3");
  const auto lines = engine.search("go movetime 1200");
  ASSERT_GE(lines.size(), 4u);
  for (std::size_t i = 0; i + 2 < lines.size(); ++i)
    EXPECT_TRUE(matches(lines[i], iteration) || matches(lines[i], report)) << lines[i];
  EXPECT_TRUE(matches(lines[lines.size() - 2], closing)) << lines[lines.size() - 2];
  EXPECT_TRUE(matches(lines.back(), best)) << lines.back();
  EXPECT_GE(count_lines_starting(lines, "info nodes "), 3);  // two reports and the closing line
}

TEST(GoCommand, StopWhileIdleDoesNotCutTheNextSearch) {
  UciEngine engine;
  engine.send("stop");
  const auto lines = engine.search("go depth 4");
  EXPECT_EQ(count_lines_starting(lines, "info depth 4 "), 1);
}

TEST(GoCommand, MateLimitsTheDepthToTwiceMinusOne) {
  UciEngine engine;
  engine.send("position startpos");
  // No clock and a mate search: an infinite search that ends at depth 5.
  const auto lines = engine.search("go mate 3");
  EXPECT_EQ(count_lines_starting(lines, "info depth 5 "), 1);
  EXPECT_EQ(count_lines_starting(lines, "info depth 6 "), 0);
  EXPECT_NE(bestmove_of(lines), "0000");
}

TEST(GoCommand, LimitsBelowOneAnswerWithoutAMove) {
  for (const char* go : {"go mate 0", "go depth -3 mate 0"}) {
    UciEngine engine;
    engine.send("position startpos");
    const auto lines = engine.search(go, 5000);
    EXPECT_EQ(count_lines_starting(lines, "info depth"), 0) << go;
    EXPECT_EQ(bestmove_of(lines), "0000") << go;
  }
}

// Without a clock a search is open-ended and MaxDepth holds it at its depth until "stop"; a
// depth or mate limit of the go line still ends it, also at or beyond MaxDepth.
TEST(GoCommand, DepthAndMateLimitsEndSearchesWithoutAClockBeyondMaxDepth) {
  for (const char* go : {"go depth 3", "go depth 2", "go mate 2"}) {
    UciEngine engine;
    engine.send("setoption name MaxDepth value 2");
    engine.send("position startpos");
    const auto lines = engine.search(go, 5000);
    EXPECT_NE(bestmove_of(lines), "") << go;
    EXPECT_EQ(count_lines_starting(lines, "info depth 2 "), 1) << go;
  }
}

TEST(GoCommand, MaxDepthBoundsASearchWithoutDepth) {
  UciEngine engine;
  engine.send("setoption name MaxDepth value 2");
  engine.send("position startpos");
  const auto lines = engine.search("go wtime 32000 btime 32000");
  EXPECT_EQ(count_lines_starting(lines, "info depth 2 "), 1);
  EXPECT_EQ(count_lines_starting(lines, "info depth 3 "), 0);
}

// Limits far beyond what the iteration tables hold are cut to them. In a bare-kings ending every
// iteration is instant, so the search really runs to the deepest iteration.
TEST(GoCommand, HugeDepthLimitsAreCut) {
  UciEngine engine;
  engine.send("setoption name MaxDepth value 100000");
  engine.send("position fen 8/8/8/4k3/8/8/8/4KN2 w - - 0 1");
  auto lines = engine.search("go depth 100000 wtime 30000 btime 30000");
  EXPECT_NE(bestmove_of(lines), "");
  EXPECT_EQ(count_lines_starting(lines, "info depth 200 "), 0);
  EXPECT_EQ(count_lines_starting(lines, "info depth 199 "), 1);

  lines = engine.search("go mate 2000000000", 5000);
  EXPECT_NE(bestmove_of(lines), "");
  EXPECT_EQ(count_lines_starting(lines, "info depth 200 "), 0);
  EXPECT_EQ(count_lines_starting(lines, "info depth 199 "), 1);

  // Without a limit of its own an infinite search waits at the deepest iteration until "stop".
  engine.send("go infinite");
  lines = engine.read_for(300);
  EXPECT_EQ(count_lines_starting(lines, "bestmove"), 0);
  engine.send("stop");
  const auto last = engine.read_until("bestmove");
  lines.insert(lines.end(), last.begin(), last.end());
  EXPECT_NE(bestmove_of(lines), "");
  EXPECT_EQ(count_lines_starting(lines, "info depth 200 "), 0);
  EXPECT_EQ(engine.lines_before_ready(), std::vector<std::string>{});
}

TEST(GoCommand, DepthZeroGivesTheQuiescenceScoreAndNoMove) {
  UciEngine engine;
  engine.send("position startpos");
  engine.send("go depth 0");
  auto lines = engine.read_until("bestmove");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(line_starts_with(lines[0], "info depth 0 score cp ")) << lines[0];
  EXPECT_TRUE(line_starts_with(lines[1], "info nodes ")) << lines[1];
  EXPECT_TRUE(number_after(lines[1], "time").has_value()) << lines[1];
  EXPECT_EQ(lines[2], "bestmove 0000");

  // The root list is whole again afterwards: a quiet move can still be searched.
  lines = engine.search("go depth 1 searchmoves g1f3");
  EXPECT_EQ(count_lines_starting(lines, "info string"), 0);
  EXPECT_EQ(bestmove_of(lines), "g1f3");
}

// A search stopped by "stop" leaves its abort flag behind; the quiescence answer must not see
// it, or it would end after its first capture. The node counter runs on from the stopped
// search, so the nodes of the answer are the difference to the count before it; the killers
// the search left behind reorder the evasions a little, so the counts need not be equal.
TEST(GoCommand, DepthZeroIsNotCutShortByAnEarlierStop) {
  const char* position =
      "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
  UciEngine engine;
  engine.send(position);
  const auto fresh = engine.search("go depth 0");
  engine.send("go infinite");
  engine.read_for(200);
  engine.send("stop");
  const auto stopped = engine.read_until("bestmove");
  engine.send(position);
  const auto after_stop = engine.search("go depth 0");
  ASSERT_EQ(fresh.size(), 3u);
  ASSERT_EQ(after_stop.size(), 3u);
  ASSERT_GE(stopped.size(), 2u);
  EXPECT_EQ(fresh[0], after_stop[0]);
  const auto fresh_nodes = number_after(fresh[1], "nodes");
  const auto nodes_before = number_after(stopped[stopped.size() - 2], "nodes");
  const auto nodes_after = number_after(after_stop[1], "nodes");
  ASSERT_TRUE(fresh_nodes && nodes_before && nodes_after);
  EXPECT_GT(*fresh_nodes, 1);
  EXPECT_GT(*nodes_after - *nodes_before, *fresh_nodes / 2);
}

TEST(GoCommand, SearchmovesRestrictsTheRootMoves) {
  UciEngine engine;
  engine.send("position startpos");
  auto lines = engine.search("go depth 3 searchmoves a2a3");
  EXPECT_EQ(bestmove_of(lines), "a2a3");
  engine.send("position startpos");
  lines = engine.search("go depth 3 searchmoves h2h3 a2a3");
  const std::string best = bestmove_of(lines);
  EXPECT_TRUE(best == "a2a3" || best == "h2h3") << best;
}

TEST(GoCommand, SearchmovesReportsWhatIsNoLegalMove) {
  UciEngine engine;
  engine.send("position startpos");
  // Every token after searchmoves is a move text, so the clock is lost, too: no clock, an
  // infinite search.
  engine.send("go searchmoves e2e4 e2e5 wtime 1000");
  auto lines = engine.read_for(300);
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "info string the move (e2e5) to search is illegal??"),
      lines.end());
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "info string the move (wtime) to search is illegal??"),
      lines.end());
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "info string the move (1000) to search is illegal??"),
      lines.end());
  EXPECT_EQ(count_lines_starting(lines, "bestmove"), 0);
  engine.send("stop");
  lines = engine.read_until("bestmove");
  EXPECT_EQ(bestmove_of(lines), "e2e4");
}

TEST(GoCommand, SearchmovesBeyondTheListCapacityStopAtIt) {
  UciEngine engine;
  engine.send("position startpos");
  std::string go = "go depth 2 searchmoves";
  for (int i = 0; i < 400; ++i) go += " b1c3";
  const auto lines = engine.search(go);
  EXPECT_EQ(count_lines_starting(lines, "info string"), 0);
  EXPECT_EQ(bestmove_of(lines), "b1c3");
}

bool is_white_move(const std::string& move) {
  return move.size() >= 2 && (move[1] == '1' || move[1] == '2');
}
bool is_black_move(const std::string& move) {
  return move.size() >= 2 && (move[1] == '7' || move[1] == '8');
}

// The engine plays its move on its own board; a following go without a position searches for
// the opponent. Only a stopped infinite search takes its move back.
TEST(GoCommand, TheBoardKeepsTheMoveAfterBestmove) {
  UciEngine engine;
  engine.send("position startpos");
  auto first = engine.search("go depth 2");
  EXPECT_TRUE(is_white_move(bestmove_of(first))) << bestmove_of(first);
  auto second = engine.search("go depth 2");
  EXPECT_TRUE(is_black_move(bestmove_of(second))) << bestmove_of(second);
}

TEST(GoCommand, AStoppedInfiniteSearchTakesItsMoveBack) {
  UciEngine engine;
  engine.send("position startpos");
  engine.send("go infinite");
  engine.read_for(200);
  engine.send("stop");
  auto lines = engine.read_until("bestmove");
  EXPECT_TRUE(is_white_move(bestmove_of(lines))) << bestmove_of(lines);
  lines = engine.search("go depth 2");
  EXPECT_TRUE(is_white_move(bestmove_of(lines))) << bestmove_of(lines);
}


// Every go plays its move on the engine's board, so go after go makes a game as long as the
// GUI likes; the engine keeps answering legal moves. Bare kings never end the game.
TEST(GoCommand, GoAfterGoWithoutPositionKeepsAnsweringMoves) {
  std::string long_game = "position fen 8/8/4k3/8/8/4K3/8/8 w - - 0 1 moves";
  for (int i = 0; i < 700; ++i) long_game += " e3d3 e6d6 d3e3 d6e6";  // 2800 moves
  for (const std::string& position : {std::string("position fen 8/8/4k3/8/8/4K3/8/8 w - - 0 1"), long_game}) {
    UciEngine engine;
    engine.send(position);
    for (int go = 1; go <= 1300; ++go) {
      const std::string best = bestmove_of(engine.search("go depth 1", 10000));
      ASSERT_EQ(best.size(), 4u) << "go " << go << " answered \"" << best << "\"";
      ASSERT_NE(best, "0000") << "go " << go;
    }
  }
}

// An open-ended search that completes its last allowed depth waits for "stop" instead of
// searching that depth again: every depth is reported once, and "isready" and "stop" are
// answered during the wait.
TEST(GoCommand, OpenEndedSearchReportsEachDepthOnceAndWaitsAtMaxDepth) {
  struct {
    const char* max_depth;
    const char* position;
    const char* last_depth;
  } const cases[] = {
      {"3", "position startpos", "info depth 3 "},
      {"32", "position fen 8/8/8/4k3/8/8/8/4KN2 w - - 0 1", "info depth 32 "},  // instant depths
  };
  for (const auto& c : cases) {
    UciEngine engine;
    engine.send(std::string("setoption name MaxDepth value ") + c.max_depth);
    engine.send(c.position);
    engine.send("go infinite");
    auto lines = engine.read_until(c.last_depth, 10000);
    ASSERT_FALSE(lines.empty()) << c.position;
    const auto waiting = engine.read_for(1000);
    lines.insert(lines.end(), waiting.begin(), waiting.end());
    const int depth_lines = count_lines_starting(lines, "info depth ");
    EXPECT_EQ(depth_lines, std::stoi(c.max_depth)) << c.position;
    EXPECT_EQ(count_lines_starting(lines, c.last_depth), 1) << c.position;
    EXPECT_EQ(count_lines_starting(lines, "bestmove"), 0) << c.position;
    EXPECT_EQ(engine.lines_before_ready(), std::vector<std::string>{}) << c.position;
    engine.send("stop");
    const auto reply = engine.read_until("bestmove", 3000);
    EXPECT_TRUE(is_white_move(bestmove_of(reply))) << c.position << ": " << bestmove_of(reply);
    EXPECT_EQ(count_lines_starting(reply, "info depth "), 0) << c.position;
  }
}

}  // namespace
