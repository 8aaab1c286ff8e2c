/*
 * Loads FEN texts, well-formed and broken, with set_position and checks the global position state
 * that results: single fields, piece lists, the text written back and the moves generated. The
 * tests share that state, so each one loads its own position before it reads anything. Broken
 * texts also go through a two-ply perft, to show that move generation can work with whatever the
 * loader left.
 */
#include "fen.h"

#include <gtest/gtest.h>

#include <string>

#include "board.h"
#include "movegen.h"
#include "perft.h"
#include "position_helpers.h"

namespace {

class Fen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { prepare_engine_tables(); }
};

// Returning a std::string copies the characters before the local buffer ends. The clock and move
// number are not written, so expected texts stop at the en-passant field.
std::string text_of_position() {
  char buffer[POSITION_TEXT_SIZE];
  position_to_text(buffer);
  return buffer;
}

TEST_F(Fen, FieldsOfAPositionAfterOneMove) {
  set_position("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
  EXPECT_EQ(side_to_move, BLACK);
  EXPECT_EQ(other_side, WHITE);
  EXPECT_EQ(castle_rights, 15);
  // Squares count from a8 = 0 along each rank and then down the board, so e3 is 5 * 8 + 4 = 44.
  EXPECT_EQ(ep_square, 44);
  EXPECT_EQ(fifty_counter, 0);
  EXPECT_EQ(king_square[WHITE], square_of("e1"));
  EXPECT_EQ(king_square[BLACK], square_of("e8"));
  EXPECT_EQ(piece_count[WHITE][PAWN], 8);
  // Two knights, two bishops, two rooks and the queen; the king is left out here and in
  // piece_material.
  EXPECT_EQ(piece_count[BLACK][NON_PAWN_COUNT], 7);
  EXPECT_EQ(piece_material[WHITE], 2 * 315 + 2 * 325 + 2 * 500 + 1000);
  EXPECT_EQ(pawn_material[BLACK], 800);
  EXPECT_EQ(position_faults(), "");
  EXPECT_EQ(text_of_position(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3");
}

// Entry 0 holds the lowest square number: b1 is 57 and g1 is 62, while a7, at 8, is the first
// black pawn.
TEST_F(Fen, PieceListsFollowTheSquareOrder) {
  set_position(start_fen);
  EXPECT_EQ(piece_list_count[WHITE][KNIGHT], 2);
  EXPECT_EQ(piece_list[WHITE][KNIGHT][0], square_of("b1"));
  EXPECT_EQ(piece_list[WHITE][KNIGHT][1], square_of("g1"));
  EXPECT_EQ(piece_list[BLACK][PAWN][0], square_of("a7"));
  EXPECT_EQ(text_of_position(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
}

// The rights are a bit set: K 1, Q 2, k 4, q 8. Without a rook on h1, 15 - 1 = 14 remains; with
// the white king off e1, 15 - 3 = 12; and "Kq" gives 1 + 8 = 9. An ep of -1 means that no square
// is kept.
struct field_case {
  std::string fen;
  int rights;
  int ep;
  int fifty;
};

TEST_F(Fen, CastlingEnPassantAndClockFields) {
  const std::string black_after_e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq ";
  const field_case cases[] = {
      // Rights count only with king and rook at home.
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 15, -1, 0},
      {"r3k2r/8/8/8/8/8/8/R3K1R1 w KQkq - 0 1", 14, -1, 0},
      {"r3k2r/8/8/8/8/8/8/R4K1R w KQkq - 0 1", 12, -1, 0},
      {"1r2k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 7, -1, 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1", 9, -1, 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", 0, -1, 0},
      // The half-move clock: up to three digits, one or two only when white space follows.
      {"7k/8/8/8/8/8/8/K7 w - - 7 40", 0, -1, 7},
      {"7k/8/8/8/8/8/8/K7 w - - 12 40", 0, -1, 12},
      {"7k/8/8/8/8/8/8/K7 w - - 123 40", 0, -1, 123},
      {"7k/8/8/8/8/8/8/K7 w - - 1234 40", 0, -1, 123},
      {"7k/8/8/8/8/8/8/K7 w - - 7", 0, -1, 0},
      {"7k/8/8/8/8/8/8/K7 w - - 12", 0, -1, 0},
      {"7k/8/8/8/8/8/8/K7 w - - 7x 1", 0, -1, 0},
      {"7k/8/8/8/8/8/8/K7 w", 0, -1, 0},
      // An en-passant square is kept only where a capture there can exist.
      {black_after_e4 + "e3 0 1", 15, 44, 0},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e3 0 1", 15, -1, 0},
      {"rnbqkbnr/pppppppp/8/8/4P3/4N3/PPPP1PPP/R1BQKBNR b KQkq e3 0 1", 15, -1, 0},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq e3 0 1", 15, -1, 0},
      {black_after_e4 + "e33 0 1", 15, -1, 0},
      {black_after_e4 + "e 0 1", 15, -1, 0},
      {black_after_e4 + "3 0 1", 15, -1, 0},
      {black_after_e4 + "- 5 1", 15, -1, 5},
      {"rnbqkbnr/ppp1pppp/8/2Pp4/8/8/PP1PPPPP/RNBQKBNR w KQkq d6 0 2", 15, square_of("d6"), 0},
      // Given as played, with no pawn ready to capture, the square still counts.
      {"rnbqkbnr/ppp1pppp/8/3p4/8/8/PPPPPPPP/RNBQKBNR w KQkq d6 0 2", 15, square_of("d6"), 0},
  };
  for (const auto& c : cases) {
    set_position(c.fen.c_str());
    EXPECT_EQ(castle_rights, c.rights) << c.fen;
    EXPECT_EQ(ep_square, c.ep) << c.fen;
    EXPECT_EQ(fifty_counter, c.fifty) << c.fen;
    EXPECT_EQ(position_faults(), "") << c.fen;
  }
}

TEST_F(Fen, EveryBrokenTextLeavesAPositionTheGeneratorsCanUse) {
  const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";
  struct broken {
    std::string fen;
    bool reset;  // replaced by the start position
  };
  // A missing or unknown side to move brings the start position, while surplus characters in later
  // fields do not. Piece numbers matter too: 15 queens beside a pawn and king are kept, 16 are
  // not.
  const broken cases[] = {
      {"", true},
      {" ", true},
      {"k7/8/8/8/8/8/8/K7", true},
      {"k7/8/8/8/8/8/8/K7 ", true},
      {"k7/8/8/8/8/8/8/K7 x", true},
      {"K6k/8/8/8/8/8/8/8/8/8/8/8 w", true},
      {"8888888888888888/K6k w", true},
      {std::string(200, 'K'), true},
      {std::string(200, 'q') + " w", true},
      {"NNNNNNNN/NNNNNNNN/NNNNNNNN/K6k w", true},
      {"PPPPPPPP/PPPPPPPP/PPPPPPPP/K6k w", true},
      {"QQQQQQQQ/QQQQQQQQ/P7/K6k w", true},
      {"kqqqqqqq/qqqqqqqq/qp6/8/8/8/8/K7 w", true},
      {"9/K6k w", true},
      {"0K6k w", true},
      {"\xff\xfe\x01", true},
      {"k7/8/8/8/8/8/8/K7 w KQkqKQkqKQkq---- h9h9h9 999999", false},
      {"k7/8/8/8/8/8/8/K7 w - a1", false},
      {"k7/8/8/8/8/8/8/K7 w - e33 99999999", false},
      {"k7/8/8/8/8/8/8/K7 wbwbwb - - 1", false},
      {"K6k/8/8/8/8/8/8/7 w", false},
      {"QQQQQQQQ/QQQQQQQ1/P7/K6k w", false},
      {"P6k/8/8/8/8/8/8/K6p w - - 0 1", false},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 and trailing words", false},
  };
  for (const auto& c : cases) {
    set_position(c.fen.c_str());
    EXPECT_EQ(position_faults(), "") << c.fen;
    // For the other rows only soundness is checked, not which position came out.
    if (c.reset) {
      EXPECT_EQ(text_of_position(), start) << c.fen;
    }
    // Two plies of every generator's moves stay on the board and keep the position whole.
    EXPECT_GE(perft(2), 0) << c.fen;
    EXPECT_EQ(position_faults(), "") << c.fen;
  }
}

// One more step would leave the board: a8 gives 0 - 8 = -8, h1 gives 63 + 8 = 71. So only king
// moves may appear, and the comparison includes their order, by rising target square: a2 = 48, b2
// = 49, b1 = 57.
TEST_F(Fen, PawnsOnTheirLastRankHaveNoMoves) {
  set_position("P6k/8/8/8/8/8/8/K6p w - - 0 1");
  generate_all_moves();
  EXPECT_EQ(listed_moves(), (std::vector<std::string>{"a1a2", "a1b2", "a1b1"}));
  generate_captures();
  EXPECT_TRUE(listed_moves().empty());
  set_position("P6k/8/8/8/8/8/8/K6p b - - 0 1");
  generate_all_moves();
  EXPECT_EQ(listed_moves(), (std::vector<std::string>{"h8g8", "h8g7", "h8h7"}));
}

}  // namespace
