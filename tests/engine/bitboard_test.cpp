/*
 * Checks the attack lookups, masks and shifts against a plain ray walk and against small boards
 * worked out by hand. Two numberings meet here: a bit index counts from a1 = 0 up to h8 = 63,
 * while a square number counts from a8 = 0 down to h1 = 63. The line lookups and between_bits take
 * bits, the step sets and passed-pawn masks take squares, and bit_of leads from a square's name to
 * its bit. The tables are global, are prepared once before the first test and are only read
 * afterwards.
 */
#include "bitboard.h"

#include <gtest/gtest.h>

#include <random>

#include "position_helpers.h"

namespace {

class Bitboards : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { prepare_engine_tables(); }
};

// Passing square_of(name) where a bit is wanted would mirror the board: a1 is square 56 but bit 0.
int bit_of(const char* name) { return square_bit(square_of(name)); }

// The squares reached from the bit along the steps (file, rank), each ray up to and including
// its first blocker: the plain walk that the lookups must reproduce.
Bitboard walked(int bit, Bitboard occ, std::initializer_list<std::pair<int, int>> directions) {
  Bitboard set = 0;
  for (auto [df, dr] : directions) {
    // File and rank are bounded separately so that a ray cannot wrap. Going east from h4, bit 31,
    // the walk stops at f = 8 instead of continuing to bit 32, which is a5.
    for (int f = (bit & 7) + df, r = (bit >> 3) + dr; f >= 0 && f < 8 && r >= 0 && r < 8; f += df, r += dr) {
      set |= Bitboard{1} << (8 * r + f);
      if (occ & (Bitboard{1} << (8 * r + f))) break;
    }
  }
  return set;
}

TEST_F(Bitboards, LineLookupsMatchARayWalkForEverySquare) {
  // The fixed seed makes a failing board come back on the next run. Joining two random words by
  // "and" sets about 16 of the 64 bits, by "or" about 48.
  std::mt19937_64 random(12345);
  for (int trial = 0; trial < 400; ++trial) {
    // Sparse and dense boards alike.
    const Bitboard occ = trial % 2 ? random() & random() : random() | random();
    // The board may or may not have a piece on b itself. The walk starts one step away, so the
    // lookups must ignore that bit too.
    for (int b = 0; b < 64; ++b) {
      ASSERT_EQ(rank_attacks_from(b, occ), walked(b, occ, {{1, 0}, {-1, 0}})) << b;
      ASSERT_EQ(file_attacks_from(b, occ), walked(b, occ, {{0, 1}, {0, -1}})) << b;
      ASSERT_EQ(diag_b_attacks_from(b, occ), walked(b, occ, {{1, 1}, {-1, -1}})) << b;
      ASSERT_EQ(diag_a_attacks_from(b, occ), walked(b, occ, {{1, -1}, {-1, 1}})) << b;
    }
  }
}

// Between two squares of a line lie the squares that each reaches when the other is the only
// blocker; squares that share no line, and neighbours, have none.
TEST_F(Bitboards, BetweenBitsAreWhatTwoSquaresOfALineBothReach) {
  for (int a = 0; a < 64; ++a)
    for (int b = 0; b < 64; ++b) {
      const Bitboard only_a = Bitboard{1} << a, only_b = Bitboard{1} << b;
      Bitboard expected = 0;
      // The empty-board lookup tells whether the squares share a line. Two different squares share
      // at most one, so the two conditions never both hold; for a == b neither does, and 0 is
      // expected.
      if (diagonal_attacks(a, 0) & only_b) expected = diagonal_attacks(a, only_b) & diagonal_attacks(b, only_a);
      if (orthogonal_attacks(a, 0) & only_b) expected = orthogonal_attacks(a, only_b) & orthogonal_attacks(b, only_a);
      ASSERT_EQ(between_bits[a][b], expected) << a << " " << b;
    }
  // From a1 the open diagonal is b2 to h8; without the end square, b2 to g7 remain.
  EXPECT_EQ(between_bits[bit_of("a1")][bit_of("h8")], diagonal_attacks(bit_of("a1"), 0) & ~square_mask(square_of("h8")));
  EXPECT_EQ(between_bits[bit_of("e1")][bit_of("e2")], 0u);
  EXPECT_EQ(between_bits[bit_of("b1")][bit_of("c3")], 0u);
}

TEST_F(Bitboards, LineLookupExamples) {
  EXPECT_EQ(rank_attacks_from(bit_of("a1"), 0), squares({"b1", "c1", "d1", "e1", "f1", "g1", "h1"}));
  EXPECT_EQ(diag_b_attacks_from(bit_of("a1"), squares({"c3", "e5"})), squares({"b2", "c3"}));
  const Bitboard file_result = squares({"e2", "e3", "e5", "e6", "e7"});
  EXPECT_EQ(file_attacks_from(bit_of("e4"), squares({"e2", "e7"})), file_result);
  // A piece on the starting square itself must not change the answer.
  EXPECT_EQ(file_attacks_from(bit_of("e4"), squares({"e2", "e7", "e4"})), file_result);
  EXPECT_EQ(diag_a_attacks_from(bit_of("d4"), squares({"f2", "b6"})), squares({"f2", "e3", "c5", "b6"}));
  // A corner has a falling or a rising diagonal of one square, so the set is empty whatever the
  // board holds.
  EXPECT_EQ(diag_a_attacks_from(bit_of("a1"), ~Bitboard{0}), 0u);
  EXPECT_EQ(diag_a_attacks_from(bit_of("h8"), 0), 0u);
  EXPECT_EQ(diag_b_attacks_from(bit_of("a8"), 0), 0u);
  EXPECT_EQ(diag_b_attacks_from(bit_of("h1"), ~Bitboard{0}), 0u);
  // These diagonals have two squares. The neighbour is reached whether it is empty or a blocker,
  // so both boards give the same set.
  for (Bitboard occ : {Bitboard{0}, ~Bitboard{0}}) {
    EXPECT_EQ(diag_b_attacks_from(bit_of("a7"), occ), squares({"b8"}));
    EXPECT_EQ(diag_a_attacks_from(bit_of("b1"), occ), squares({"a2"}));
  }
  // The first index is the file of the piece, the second the inner occupancy. On an empty rank a
  // piece reaches all but its own bit: 0xFF without bit 0 is 0xFE, without bit 1 it is 0xFD.
  EXPECT_EQ(first_rank_attacks[0][0], 0xFE);
  EXPECT_EQ(first_rank_attacks[1][0], 0xFD);
}

TEST_F(Bitboards, LineIndexStaysBelowSixtyFour) {
  // Every inner-square subset maps into the 64 entries of its square's table.
  for (int b = 0; b < 64; ++b) {
    // A shift by 57 leaves seven bits, values up to 127, so the bound of 64 does not follow from
    // the shift alone.
    EXPECT_LT(((~Bitboard{0} & file_line_mask[b]) * file_mult[b]) >> 57, 64u);
    EXPECT_LT((~Bitboard{0} & rank_line_mask[b]) >> rank_shift[b], 64u);
  }
}

TEST_F(Bitboards, StepSetsMasksAndShifts) {
  EXPECT_EQ(king_steps[square_of("a8")], squares({"a7", "b7", "b8"}));
  EXPECT_EQ(knight_steps[square_of("h1")], squares({"f2", "g3"}));
  // Three files, d to f, times six ranks, 3 to 8, make 18 squares. For Black on e2 only rank 1
  // lies ahead, hence three.
  EXPECT_EQ(popcount64(passed_mask_white[square_of("e2")]), 18);
  EXPECT_TRUE(passed_mask_white[square_of("e2")] & squares({"d3"}));
  EXPECT_TRUE(passed_mask_white[square_of("e2")] & squares({"f8"}));
  EXPECT_FALSE(passed_mask_white[square_of("e2")] & squares({"e2", "d2", "e1"}));
  EXPECT_EQ(passed_mask_black[square_of("e2")], squares({"d1", "e1", "f1"}));
  // Squares 0 to 7 are the eighth rank, with nothing ahead of a white pawn.
  for (int s = 0; s < 8; ++s) EXPECT_EQ(passed_mask_white[s], 0u) << s;
  EXPECT_EQ(pawn_attacks_from(square_of("a2"), WHITE), squares({"b3"}));
  EXPECT_EQ(pawn_attacks_from(square_of("h7"), BLACK), squares({"g6"}));
  EXPECT_EQ(pawn_attacks_from(square_of("e4"), BLACK), squares({"d3", "f3"}));
  EXPECT_EQ(shift_east(file_mask(7)), 0u);
  EXPECT_EQ(shift_west(file_mask(0)), 0u);
  EXPECT_EQ(shift_north(0xffull << 56), 0u);
  // h4 would leave the board to the east and must vanish instead of reappearing on the a-file;
  // only a8 moves, to b7.
  EXPECT_EQ(shift_south_east(squares({"h4", "a8"})), squares({"b7"}));
  EXPECT_EQ(shift_south_west(squares({"a4", "h8"})), squares({"g7"}));
  EXPECT_EQ(file_mask_without(bit_of("e4")), file_mask(4) & ~squares({"e4"}));
  EXPECT_EQ(popcount64(~Bitboard{0}), 64);
  EXPECT_EQ(popcount64(0), 0);
}

TEST_F(Bitboards, PopFirstSquareRunsFromRankOne) {
  // The lowest bit comes out first and is cleared in the caller's set: a1 is bit 0 and square 56,
  // h8 is bit 63 and square 7.
  Bitboard set = squares({"a1", "h8"});
  EXPECT_EQ(pop_first_square(set), 56);
  EXPECT_EQ(pop_first_square(set), 7);
  EXPECT_EQ(set, 0u);
  for (int s = 0; s < 64; ++s) {
    Bitboard one = square_mask(s);
    EXPECT_EQ(pop_first_square(one), s) << s;
    EXPECT_EQ(one, 0u);
  }
}

}  // namespace
