// The share of the clock that a go line grants, seen from outside: with MaxDepth 1 the search
// ends at once and the engine waits nine tenths of the rest of its share before "bestmove".
// The "time" of the nodes line before it includes that wait.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "uci_session.h"

namespace {

struct share_case {
  const char* position;
  const char* go;
  int share_ms;  // the move time the line grants
};

constexpr const char* white_to_move = "position startpos";
constexpr const char* black_to_move = "position startpos moves e2e4";

const share_case share_cases[] = {
    {white_to_move, "go wtime 60000 btime 60000", 966},                       // (60000 - 2000) / 60
    {white_to_move, "go wtime 60000 btime 60000 winc 1000 binc 1000", 1716},  // + 3/4 increment
    {white_to_move, "go wtime 4000 btime 4000 movestogo 2", 1000},            // 2000 / 2
    {white_to_move, "go wtime 3000 btime 3000 movestogo 1", 700},             // 70 % of 1000
    {black_to_move, "go wtime 1000 btime 122000", 2000},                      // Black's clock
    {white_to_move, "go movetime 1000 wtime 60000", 1000},
    {white_to_move, "go wtime 1000 movestogo 1", 14},  // the reserve leaves 20
    {white_to_move, "go wtime 500", 10},               // at least 10
    {white_to_move, "go wtime 2500 winc 400", 308},    // 500 / 60 + 300: too short to wait for
};

// Runs every case in its own engine at the same time, so the waits overlap.
TEST(TimeAllocation, TheShareOfTheClockDecidesTheWaitBeforeBestmove) {
  std::vector<std::unique_ptr<UciEngine>> engines;
  for (const auto& c : share_cases) {
    engines.push_back(std::make_unique<UciEngine>());
    engines.back()->send("setoption name MaxDepth value 1");
    engines.back()->send(c.position);
    engines.back()->send(c.go);
  }
  for (std::size_t i = 0; i < engines.size(); ++i) {
    const share_case& c = share_cases[i];
    const auto lines = engines[i]->read_until("bestmove", 10000);
    ASSERT_GE(lines.size(), 2u) << c.go;
    EXPECT_NE(bestmove_of(lines), "0000") << c.go;
    const auto time = number_after(lines[lines.size() - 2], "time");
    ASSERT_TRUE(time) << c.go << ": " << lines[lines.size() - 2];
    // A share of 500 ms or less is not waited for.
    const int expected = c.share_ms > 500 ? c.share_ms * 9 / 10 : 0;
    EXPECT_GE(*time, expected - 50) << c.go;
    EXPECT_LE(*time, expected + 200) << c.go;
  }
}

// Without a clock for the side to move the search is unlimited, even at MaxDepth 1: it waits
// at its last depth until "stop", and then takes its move back.
TEST(TimeAllocation, NoClockForTheSideToMoveSearchesUntilStop) {
  for (const char* go : {"go wtime 0", "go wtime -50 btime 60000", "go btime 60000"}) {
    UciEngine engine;
    engine.send("setoption name MaxDepth value 1");
    engine.send("position startpos");
    engine.send(go);
    EXPECT_EQ(count_lines_starting(engine.read_for(300), "bestmove"), 0) << go;
    engine.send("stop");
    const auto lines = engine.read_until("bestmove", 2000);
    EXPECT_NE(bestmove_of(lines), "") << go;
    // The start position again: White's move.
    const std::string next = bestmove_of(engine.search("go depth 1"));
    ASSERT_EQ(next.size(), 4u) << go;
    EXPECT_LE(next[1], '2') << go << ": " << next;
  }
}

// A move time is a hard limit: the search ends at the first check after it, whatever the
// iterations would like.
TEST(TimeAllocation, MovetimeEndsTheSearchOnTime) {
  UciEngine engine;
  engine.send("position startpos");
  const auto lines = engine.search("go movetime 1000", 3000);
  ASSERT_GE(lines.size(), 2u);
  const auto time = number_after(lines[lines.size() - 2], "time");
  ASSERT_TRUE(time);
  EXPECT_GE(*time, 900);
  EXPECT_LE(*time, 1400);  // room for a loaded machine
}

// "stop" in a timed search asks for the move now: no wait for the rest of the share.
TEST(TimeAllocation, StopAnswersAtOnceWithoutTheWait) {
  UciEngine engine;
  engine.send("position startpos");
  engine.send("go wtime 600000 btime 600000 movestogo 1");
  EXPECT_EQ(count_lines_starting(engine.read_for(300), "bestmove"), 0);
  engine.send("stop");
  const auto lines = engine.read_until("bestmove", 1000);
  EXPECT_NE(bestmove_of(lines), "");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_LT(number_after(lines[lines.size() - 2], "time").value_or(-1), 1000);
}

// The longest clocks a GUI can send must not overflow into a tiny or negative share: the
// engine keeps pondering after "ponderhit" instead of answering at once.
TEST(TimeAllocation, TheLongestClocksDoNotOverflow) {
  for (const char* go : {"go ponder wtime 2147483647 btime 2147483647 movestogo 1",
                         "go ponder wtime 2147483647 btime 2147483647 winc 2147483647",
                         "go ponder movetime 2147483647"}) {
    UciEngine engine;
    engine.send("position startpos");
    engine.send(go);
    engine.read_for(100);
    engine.send("ponderhit");
    EXPECT_EQ(count_lines_starting(engine.read_for(400), "bestmove"), 0) << go;
    engine.send("stop");
    EXPECT_NE(bestmove_of(engine.read_until("bestmove", 2000)), "") << go;
  }
}


// Searches that end long before their move time, and the last line each sends before it waits
// for the rest of that time.
struct early_end_case {
  const char* name;
  std::vector<std::string> commands;
  const char* go;
  const char* last_line;
};

const early_end_case early_end_cases[] = {
    {"no material", {"position fen 8/8/4k3/8/8/4K3/8/8 w - - 0 1"}, "go movetime 6000", "info depth 32 "},
    {"MaxDepth reached",
     {"setoption name MaxDepth value 1", "position startpos"},
     "go movetime 99999999999",
     "info depth 1 "},
    {"book move",
     {"setoption name OwnBook value true", "position startpos"},
     "go wtime 600000 btime 600000",
     "info string book move is "},
};

// An engine in the wait before "bestmove" of the case, with the book in its working directory.
struct WaitingEngine {
  TempDir dir;
  std::unique_ptr<UciEngine> engine;

  explicit WaitingEngine(const early_end_case& c) {
    std::filesystem::copy_file(TEST_DATA_DIR "/test-book.bin", dir.file("Vorblit.bin"));
    engine = std::make_unique<UciEngine>(dir.path().string());
    for (const std::string& command : c.commands) engine->send(command);
    engine->lines_before_ready();
    engine->send(c.go);
    EXPECT_FALSE(engine->read_until(c.last_line, 10000).empty()) << c.name;
  }
};

std::int64_t ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
      .count();
}

// The wait before "bestmove" listens as the search does: "isready" is answered, "position" and
// "go" are ignored, and "stop" (a GUI's "move now") sends the move at once. The waits would
// last seconds, weeks for the second case; the bounds leave room for a loaded machine.
TEST(TimeAllocation, TheWaitBeforeBestmoveAnswersCommandsAndEndsAtStop) {
  for (const auto& c : early_end_cases) {
    WaitingEngine waiting(c);
    UciEngine& engine = *waiting.engine;
    engine.send("position startpos moves e2e4");
    engine.send("go depth 1");
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(engine.lines_before_ready(3000), std::vector<std::string>{}) << c.name;
    EXPECT_LT(ms_since(started), 2000) << c.name;

    engine.send("stop");
    const auto stopped = std::chrono::steady_clock::now();
    const auto lines = engine.read_until("bestmove", 3000);
    EXPECT_LT(ms_since(stopped), 2000) << c.name;
    ASSERT_GE(lines.size(), 2u) << c.name;
    const std::string best = bestmove_of(lines);
    ASSERT_EQ(best.size(), 4u) << c.name << ": " << best;
    EXPECT_LE(best[1], '3') << c.name << ": White's move, " << best;
    EXPECT_LT(number_after(lines[lines.size() - 2], "time").value_or(-1), 4000) << c.name;
    // The ignored go gives no second answer.
    EXPECT_EQ(count_lines_starting(engine.read_for(500), "bestmove"), 0) << c.name;
  }
}

TEST(TimeAllocation, QuitInTheWaitBeforeBestmoveEndsTheProcessAtOnce) {
  for (const auto& c : early_end_cases) {
    WaitingEngine waiting(c);
    UciEngine& engine = *waiting.engine;
    engine.send("quit");
    EXPECT_EQ(engine.wait_exit(2000), 0) << c.name;
    EXPECT_EQ(count_lines_starting(engine.read_for(100), "bestmove"), 0) << c.name;
  }
}

}  // namespace
