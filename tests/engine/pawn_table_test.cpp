/*
 * Checks the pawn structure code in two ways over a set of positions and every position one move
 * after them. The bitboard functions that find whole sets of pawns must agree with the tests that
 * judge a single square, and an entry read from the pawn table must equal one computed from
 * scratch. Both tests read the pawns of the position currently on the global board.
 */
#include "pawn_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board.h"
#include "diagnostics.h"
#include "eval.h"
#include "fen.h"
#include "position_helpers.h"

namespace {

// Positions rich in pawn shapes: doubled, tripled, isolated, backward and passed pawns on both
// wings and the edge files, pawns on their own first rank, and none at all.
const std::vector<std::string> pawn_positions = [] {
  std::vector<std::string> fens(bench_positions, bench_positions + BENCH_POSITION_COUNT);
  fens.insert(fens.end(), {
                              start_fen,
                              "4k3/p1p3pp/1p1p1p2/P3P2P/1P6/2P1P3/P5P1/4K3 w - - 0 1",
                              "4k3/pp5p/P7/P7/1p3P2/1P3P2/7P/4K3 b - - 0 1",
                              "4k3/1p6/1p6/1P6/8/2p5/1P4pP/4K3 w - - 0 1",
                              "P3k2p/8/8/8/8/8/8/p3K2P w - - 0 1",
                              "4k3/8/8/8/8/8/8/4K3 w - - 0 1",
                          });
  return fens;
}();

// Builds the expected set by asking the predicate about each pawn in turn. The loop empties a
// copy, since pop_first_square removes the square it returns.
Bitboard matching(Bitboard pawns, bool (*is)(int square)) {
  Bitboard found = 0;
  for (Bitboard rest = pawns; rest;) {
    const int square = pop_first_square(rest);
    if (is(square)) found |= square_mask(square);
  }
  return found;
}

// Each position and every position one move after it.
template <typename Check>
void for_each_position_and_child(Check check) {
  for (const auto& fen : pawn_positions) {
    set_position(fen.c_str());
    for_position_and_children([&] { check(fen); });
  }
}

class PawnTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { prepare_engine_tables(); }
};

TEST_F(PawnTable, SetsAgreeWithTheSquareBySquareTests) {
  for_each_position_and_child([](const std::string& fen) {
    for (int colour = WHITE; colour <= BLACK; ++colour) {
      // Each colour has seven slots in piece_bitboards, and colour ^ 1 is the other side, so the
      // black pawns are at 7 + PAWN.
      const Bitboard own = piece_bitboards[colour * 7 + PAWN];
      const Bitboard enemy = piece_bitboards[(colour ^ 1) * 7 + PAWN];
      EXPECT_EQ(backward_pawns(colour, own, enemy), matching(own, is_backward_pawn)) << fen;
      EXPECT_EQ(isolated_pawns(own), matching(own, is_isolated_pawn)) << fen;
      EXPECT_EQ(doubled_pawns(colour, own), matching(own, is_doubled_pawn)) << fen;
      EXPECT_EQ(passed_pawns(colour, own, enemy), matching(own, is_passed_pawn)) << fen;
    }
  });
}

TEST_F(PawnTable, AStoredEntryIsFoundAgainAndAFreshOneComputedAlike) {
  for_each_position_and_child([](const std::string& fen) {
    const Bitboard white = piece_bitboards[PAWN], black = piece_bitboards[7 + PAWN];
    // Held by value, so it keeps what the first probe gave even if the second one rewrites the
    // table. Moves that leave the pawns alone bring the same key again, so this probe can also
    // meet an entry stored earlier.
    const pawn_entry stored = probe_pawn_table(white, black);
    // The passed set starts with all bits on, so a compute_pawn_entry that only added bits or left
    // the field alone would be caught below.
    pawn_entry fresh{{white, black}, ~Bitboard{0}, {}, {}, {}};
    compute_pawn_entry(fresh);
    const pawn_entry& again = probe_pawn_table(white, black);
    EXPECT_EQ(again.passed, fresh.passed) << fen;
    EXPECT_EQ(stored.passed, fresh.passed) << fen;
    for (int colour = WHITE; colour <= BLACK; ++colour) {
      EXPECT_EQ(again.pst[colour].packed, fresh.pst[colour].packed) << fen;
      EXPECT_EQ(again.structure[colour].packed, fresh.structure[colour].packed) << fen;
      EXPECT_EQ(again.passed_score[colour].packed, fresh.passed_score[colour].packed) << fen;
    }
  });
}

}  // namespace
