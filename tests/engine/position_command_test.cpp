// The position command as the dispatcher runs it, with the position looked at directly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "board.h"
#include "fen.h"
#include "move_text.h"
#include "position_helpers.h"
#include "uci.h"

namespace {

// Feeds command lines to handle_command inside the test process and looks at the engine's global
// position afterwards. That position and the pipe outlive each test, so a test relies on its own
// position command to set the board anew.
class PositionLine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prepare_engine_tables();
    // The dispatcher reads standard input; a pipe stands in for the GUI.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_GE(dup2(fds[0], STDIN_FILENO), 0);
    close(fds[0]);
    // The write end stays open, because a reader whose pipe has lost its last writer gets end of
    // input in place of the next line.
    to_engine = fds[1];
  }
  static void run(const std::string& line) {
    const std::string text = line + "\n";
    // The same thread writes and then reads, so the whole line has to fit into the pipe, or write
    // would block with nobody left to read. The longest line here has about 12 kB, under the 64 kB
    // a Linux pipe holds by default.
    ASSERT_EQ(write(to_engine, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    handle_command();
  }
  static std::string text_of_position() {
    char buffer[POSITION_TEXT_SIZE];
    position_to_text(buffer);
    return buffer;
  }
  // At game_ply 0 there is no record to read, and the index would be -1.
  static std::string last_move() { return game_ply ? move_to_text(undo_stack[game_ply - 1].move) : ""; }
  static inline int to_engine = -1;
};

constexpr const char* start_text = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

struct line_case {
  std::string line;
  std::string position;  // the first four FEN fields afterwards
  int game_ply;
};

// The cases run one after another on the same board, and game_ply counts the moves played from the
// position that the line set. In "e2e4 e2e4" the second move finds Black to move and e2 empty, so
// the count stays at 1.
TEST_F(PositionLine, SetsThePositionAndPlaysTheMoves) {
  const std::string after_e4_e5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq -";
  const std::string promotion_fen = "position fen 7k/P7/8/8/8/8/8/K7 w - - 0 1 moves ";
  const line_case cases[] = {
      {"position startpos", start_text, 0},
      {"position foo", start_text, 0},
      {"position startpos moves", start_text, 0},
      {"position startpos moves ", start_text, 0},
      {"position startpos moves e2e4 e7e5", after_e4_e5, 2},
      {"position startpos moves   e2e4    e7e5  ", after_e4_e5, 2},
      // The first move that is no legal move ends the list; the ones before it stay.
      {"position startpos moves e2e4 e7e5 e1e1 g1f3", after_e4_e5, 2},
      {"position startpos moves e2e4 e7e5 e9e8 g1f3", after_e4_e5, 2},
      {"position startpos moves e2e4 e2e4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -", 1},
      {"position startpos moves e2e4e7e5", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -", 1},
      // A text with two white kings leaves the start position, and its moves are played there.
      {"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKKBNR w KQkq - 0 1 moves e2e4 e7e5", after_e4_e5, 2},
      {"position fen 4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1 moves e5d6", "4k3/8/3P4/8/8/8/8/4K3 b - -", 1},
      {promotion_fen + "a7a8", "Q6k/8/8/8/8/8/8/K7 b - -", 1},
      {promotion_fen + "a7a8q", "Q6k/8/8/8/8/8/8/K7 b - -", 1},
      {promotion_fen + "a7a8x", "Q6k/8/8/8/8/8/8/K7 b - -", 1},
      {promotion_fen + "a7a8n", "N6k/8/8/8/8/8/8/K7 b - -", 1},
      {promotion_fen + "a7a8N", "N6k/8/8/8/8/8/8/K7 b - -", 1},
      {promotion_fen + "a7a8B h8g8", "B5k1/8/8/8/8/8/8/K7 w - -", 2},
      {promotion_fen + "a7a8r h8g7", "R7/6k1/8/8/8/8/8/K7 w - -", 2},
      {"position startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1",
       "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b kq -", 7},
  };
  for (const auto& c : cases) {
    run(c.line);
    EXPECT_EQ(text_of_position(), c.position) << c.line;
    EXPECT_EQ(game_ply, c.game_ply) << c.line;
    EXPECT_EQ(search_ply, 0) << c.line;
    EXPECT_EQ(position_faults(), "") << c.line;
  }
}

TEST_F(PositionLine, KeepsTheRootListOfTheFinalPosition) {
  run("position startpos moves e2e4");
  EXPECT_EQ(move_list_start[0], 0);
  // Black has 16 pawn moves and 4 knight moves here. White's list before e2e4 was just as long, so
  // it is the first entry, a black pawn's move, that shows the list was generated after the move.
  EXPECT_EQ(move_list_start[1], 20);
  EXPECT_EQ(listed_moves().front(), "a7a6");
}

TEST_F(PositionLine, LongMoveListIsPlayedWholeAndTheUndoStackKeepsItsLatestRecords) {
  std::string line = "position startpos moves";
  // Each round of four knight moves restores the start placement, so the next round is legal
  // again.
  for (int i = 0; i < 600; ++i) line += " g1f3 g8f6 f3g1 f6g8";  // 2400 moves
  line += " e2e4 b8c6";
  run(line);
  EXPECT_EQ(text_of_position(), "r1bqkbnr/pppppppp/2n5/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq -");
  EXPECT_EQ(position_faults(), "");
  EXPECT_GT(game_ply, 100);
  EXPECT_LE(game_ply, UNDO_TRIM_AT);
  EXPECT_EQ(last_move(), "b8c6");
  EXPECT_EQ(std::string(move_to_text(undo_stack[game_ply - 2].move)), "e2e4");
  // The records kept still take the game back move by move.
  const std::uint64_t key_after_f6g8 = undo_stack[game_ply - 2].key;
  take_back();
  take_back();
  EXPECT_EQ(position_key, key_after_f6g8);
  EXPECT_EQ(text_of_position(), start_text);
  EXPECT_EQ(last_move(), "f6g8");
}

}  // namespace
