#include "attacks.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "board.h"
#include "fen.h"
#include "position_helpers.h"

namespace {

class Attacks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { prepare_engine_tables(); }
};

struct exchange_case {
  const char* fen;
  const char* from;
  const char* to;
  int balance;
};

TEST_F(Attacks, StaticExchange) {
  const exchange_case cases[] = {
      // Queen takes a pawn that a pawn defends, its own rook behind it: the early end gives -9.
      {"7k/8/4p3/3p4/3Q4/8/8/3R3K w - - 0 1", "d4", "d5", -9},
      {"7k/8/8/3p4/8/4N3/8/7K w - - 0 1", "e3", "d5", 1},
      {"7k/8/4p3/3n4/2P5/8/8/7K w - - 0 1", "c4", "d5", 2},
      {"7k/8/4p3/8/8/4N3/8/7K w - - 0 1", "e3", "d5", -3},
      // A pawn move to a square nothing attacks, as an en-passant capture looks.
      {"7k/8/8/3Pp3/8/8/8/7K w - - 0 1", "d5", "e6", 0},
      // Rook takes a rook that a rook defends, with a second rook of its own behind it.
      {"3r3k/3r4/8/8/8/8/3R4/3R3K w - - 0 1", "d2", "d7", 5},
      // The enemy king takes the queen back.
      {"8/8/4k3/3n4/3Q4/8/8/7K w - - 0 1", "d4", "d5", -7},
      // The mover's colour comes from the side to move.
      {"7k/8/8/2r5/8/2P5/1P6/7K b - - 0 1", "c5", "c3", -4},
      // An undefended queen is won whole; a defended one taken by a pawn wins the difference.
      {"7k/8/8/3q4/8/8/3R4/7K w - - 0 1", "d2", "d5", 10},
      {"7k/8/4p3/3q4/2P5/8/8/7K w - - 0 1", "c4", "d5", 9},
      // A bishop behind the capturing pawn joins along the diagonal once the pawn has gone.
      {"7k/8/2p5/3n4/4P3/5B2/8/7K w - - 0 1", "e4", "d5", 3},
  };
  for (const auto& c : cases) {
    set_position(c.fen);
    EXPECT_EQ(static_exchange(square_of(c.from), square_of(c.to)), c.balance) << c.fen;
  }
}

// Puts every man of the placement but the kings on the board, past the sixteen a side that the
// FEN reader accepts; the kings stand on a8 and h1 already.
void add_men(const char* placement) {
  set_position("k7/8/8/8/8/8/8/7K w - - 0 1");
  int square = 0;
  for (const char* c = placement; *c; ++c) {
    if (*c >= '1' && *c <= '8') square += *c - '0';
    if (!std::isalpha(static_cast<unsigned char>(*c))) continue;
    const int colour = std::isupper(static_cast<unsigned char>(*c)) ? WHITE : BLACK;
    const int piece = static_cast<int>(std::strchr(piece_letters, std::toupper(*c)) - piece_letters);
    if (piece != KING) add_piece(piece, colour, square);
    ++square;
  }
}

// Every square that reaches d4 holds an attacker: knights on the knights' squares, White's
// queens on the rook's lines behind each other, Black's on the bishop's. All 35 take part, the
// most that any square can have: the knights first, then the queens until Black has none left.
// With the last capture White keeps the knight it took first.
TEST_F(Attacks, StaticExchangeWithTheMostAttackersABoardAllows) {
  add_men("k2Q3q/q2Q2q1/1qnQnq2/1nqQqn2/QQQnQQQQ/1NqQqN2/1qNQNq2/q2Q2qK");
  EXPECT_EQ(static_exchange(square_of("f3"), square_of("d4")), 3);
}

TEST_F(Attacks, ChecksCheckersAndAttackers) {
  // Kings side by side do not count as checking each other.
  set_position("8/8/8/8/8/3kK3/8/8 w - - 0 1");
  EXPECT_EQ(side_in_check(WHITE), 0);
  EXPECT_EQ(side_in_check(BLACK), 0);
  EXPECT_EQ(attackers_of_square(square_of("d4")), squares({"d3", "e3"}));

  set_position("7k/8/8/8/1b6/3n4/8/4K3 w - - 0 1");
  EXPECT_EQ(side_in_check(WHITE), 1);
  find_checkers(WHITE);
  EXPECT_EQ(checker_squares[0], square_of("d3"));
  EXPECT_EQ(checker_squares[1], square_of("b4"));

  set_position("7k/8/8/8/8/8/8/4K3 w - - 0 1");
  find_checkers(WHITE);
  EXPECT_EQ(checker_squares[0], -1);
  EXPECT_EQ(checker_squares[1], -1);

  // Pawns attack diagonally forward only; sliders stop at the first piece.
  set_position("7k/8/8/3p4/8/8/8/R3K2r w - - 0 1");
  EXPECT_EQ(square_attacked(square_of("c4"), BLACK), 1);
  EXPECT_EQ(square_attacked(square_of("d4"), BLACK), 0);
  EXPECT_EQ(square_attacked(square_of("c6"), BLACK), 0);
  EXPECT_EQ(square_attacked(square_of("d1"), BLACK), 0);
  EXPECT_EQ(square_attacked(square_of("f1"), BLACK), 1);
}

struct lesser_case {
  const char* fen;
  const char* from;
  const char* to;
  bool threatened;
};

TEST_F(Attacks, AttackedByLesser) {
  const lesser_case cases[] = {
      {"7k/8/8/4p3/8/8/8/2N4K w - - 0 1", "c1", "d3", false},
      {"7k/8/8/8/2p5/8/8/2N4K w - - 0 1", "c1", "b3", true},
      {"7k/8/8/8/8/6b1/8/R6K w - - 0 1", "a1", "e1", true},
      {"7k/8/8/8/8/8/5n2/4K3 w - - 0 1", "e1", "d1", true},
      {"7k/8/8/8/8/8/3r4/Q6K w - - 0 1", "a1", "a2", false},
      {"7k/K7/8/8/8/8/6q1/R7 w - - 0 1", "a1", "f1", false},
      {"7k/8/8/8/8/5n2/8/2B4K w - - 0 1", "c1", "d2", false},
      {"7k/8/8/2p5/8/8/1P6/7K w - - 0 1", "b2", "b4", false},
      // The queen on d4 still blocks the bishop's diagonal when it goes to e5.
      {"7k/8/8/8/3Q4/2b5/8/7K w - - 0 1", "d4", "e5", false},
  };
  for (const auto& c : cases) {
    set_position(c.fen);
    find_lesser_attacks(WHITE);
    EXPECT_EQ(attacked_by_lesser(square_piece[square_of(c.from)], square_of(c.to)), c.threatened)
        << c.fen << " " << c.from << c.to;
  }
}

}  // namespace
