/*
 * Pins the evaluation's constant tables to expected values, so that an accidental change of an
 * entry or of the indexing is caught. Each packed score is split into its opening and endgame
 * halves before it is compared. Some tables are checked against a rule or a symmetry over their
 * whole range, the others against listed values.
 */
#include "eval_terms.h"

#include <gtest/gtest.h>

#include <string>

#include "types.h"

namespace {

// Board square of a square name: a8 = 0, h1 = 63.
int square_of(const char* name) { return (8 - (name[1] - '0')) * 8 + (name[0] - 'a'); }

// An expected score in plain numbers, opening half first.
struct pair {
  int opening, endgame;
};

// Compares the halves separately, so a failure tells which of them is wrong.
void expect_pair(phase_score s, pair p, const std::string& what) {
  EXPECT_EQ(phase_score_opening(s), p.opening) << what;
  EXPECT_EQ(phase_score_endgame(s), p.endgame) << what;
}

// Tables are indexed from a8 = 0, so b1 is (8 - 1) x 8 + 1 = 57 and a7 is 8. The samples include
// squares on both halves of the board, so a grid stored upside down would fail: a knight has
// -14/-22 on b1, and a king 4/-10 on e1 but -24/-6 on e8.
TEST(EvalTerms, PieceSquareGridsRunFromTheOwnersLastRankDown) {
  struct row {
    int piece;
    const char* square;  // where a White man stands; a Black man reads the mirrored square
    pair value;
  };
  const row rows[] = {
      {KNIGHT, "b1", {-14, -22}}, {KNIGHT, "d8", {-6, -6}},  {KNIGHT, "d1", {-6, -10}},
      {KNIGHT, "e5", {6, 8}},     {KNIGHT, "d2", {-2, -4}},  {KNIGHT, "d7", {-2, -2}},
      {PAWN, "c3", {-4, -4}},     {PAWN, "f3", {-5, -4}},    {PAWN, "e2", {-12, -15}},
      {PAWN, "h4", {-2, 4}},      {PAWN, "f4", {0, 2}},      {PAWN, "a7", {1, 8}},
      {PAWN, "a5", {-1, 6}},      {BISHOP, "a1", {-6, -16}}, {BISHOP, "d5", {6, 8}},
      {BISHOP, "d7", {2, 0}},     {ROOK, "d8", {1, 0}},      {ROOK, "b7", {1, 1}},
      {ROOK, "a6", {1, 0}},       {ROOK, "c5", {0, 0}},      {QUEEN, "d1", {0, -2}},
      {QUEEN, "d8", {-1, -2}},    {QUEEN, "c2", {0, 1}},     {QUEEN, "c3", {-2, 4}},
      {QUEEN, "b7", {-1, 1}},     {KING, "g1", {8, -22}},    {KING, "e1", {4, -10}},
      {KING, "e8", {-24, -6}},    {KING, "d4", {-16, 8}},    {KING, "d5", {-18, 8}},
      {KING, "a2", {0, -22}},     {KING, "h3", {-6, -16}},
  };
  for (const auto& r : rows) {
    expect_pair(pst_table[r.piece][square_of(r.square)], r.value, r.square);
  }
}

// Square ^ 7 reverses the file and keeps the rank: c3 is 42 and becomes 45, which is f3. Pawns
// differ on just that pair, -4/-4 against -5/-4.
TEST(EvalTerms, AllGridsButThePawnsAreSymmetricBetweenTheWings) {
  for (int piece = KNIGHT; piece <= KING; ++piece)
    for (int square = 0; square < 64; ++square)
      EXPECT_EQ(pst_table[piece][square], pst_table[piece][square ^ 7])
          << "piece " << piece << " square " << square;
  EXPECT_NE(pst_table[PAWN][square_of("c3")], pst_table[PAWN][square_of("f3")]);
  // A pawn can stand on neither of these ranks, so their entries stay zero.
  for (int file = 0; file < 8; ++file) {
    EXPECT_EQ(pst_table[PAWN][file], phase_score{}) << "own rank 8";
    EXPECT_EQ(pst_table[PAWN][56 + file], phase_score{}) << "own rank 1";
  }
}

// A knight gains 4 per square up to n = 4, which gives 8/6, and stays there up to its maximum of
// 8. The sliders gain 2 per square up to n = 7, which gives 6/4, and have 6/6 from 8 on. Bishop
// and rook rows fall to zero after 14, while the queen's row is filled to its end.
TEST(EvalTerms, MobilityFollowsItsRuleAndStaysZeroBeyondTheLargestCount) {
  for (int n = 0; n < MOBILITY_ROW_SIZE; ++n) {
    const std::string at = "n = " + std::to_string(n);
    const pair knight = n <= 4 ? pair{-8 + 4 * n, -10 + 4 * n} : n <= 8 ? pair{8, 6} : pair{0, 0};
    expect_pair(mobility_table[KNIGHT][n], knight, "knight " + at);
    const pair slider = n <= 7 ? pair{-8 + 2 * n, -10 + 2 * n} : pair{6, 6};
    const pair short_slider = n <= 14 ? slider : pair{0, 0};
    expect_pair(mobility_table[BISHOP][n], short_slider, "bishop " + at);
    expect_pair(mobility_table[ROOK][n], short_slider, "rook " + at);
    expect_pair(mobility_table[QUEEN][n], slider, "queen " + at);
  }
}

TEST(EvalTerms, PassedPawnBonusDependsOnTheOwnRankOnly) {
  // Indexed by own rank, 1 to 8, so entry 0 is only a filler. Square 8 (a7) gives 8 - 8 / 8 = 7
  // and the bonus 26/243; square 52 (e2) gives 8 - 52 / 8 = 2 and 0/2.
  const pair by_own_rank[9] = {{},       {0, 0},    {0, 2},    {0, 3}, {2, 19},
                               {10, 51}, {18, 115}, {26, 243}, {0, 0}};
  for (int square = 0; square < 64; ++square)
    expect_pair(passed_pawn_table[square], by_own_rank[8 - square / 8],
                "square " + std::to_string(square));
}

// The arrays are read with the piece constants as indices, in the order pawn, knight, bishop,
// rook, queen, king, so renumbering the pieces would break them. The king has zeros throughout: it
// has no material value, and its attacks add no weight here.
TEST(EvalTerms, MaterialThreatAndKingAttackValues) {
  const pair material[6] = {{100, 110}, {325, 300}, {325, 325}, {490, 500}, {900, 1100}, {0, 0}};
  const pair by_minor[6] = {{0, 31}, {39, 42}, {57, 44}, {68, 112}, {62, 120}, {0, 0}};
  const pair by_rook[6] = {{0, 24}, {38, 71}, {38, 61}, {0, 38}, {51, 38}, {0, 0}};
  const int attack_weights[6] = {0, 77, 77, 44, 10, 0};
  for (int piece = PAWN; piece <= KING; ++piece) {
    const std::string at = "piece " + std::to_string(piece);
    expect_pair(material_table[piece], material[piece], "material " + at);
    expect_pair(threat_by_minor[piece], by_minor[piece], "by minor " + at);
    expect_pair(threat_by_rook[piece], by_rook[piece], "by rook " + at);
    EXPECT_EQ(king_attack_weights[piece], attack_weights[piece]) << at;
  }
  // These scores are single values that do not depend on the kind of piece. Penalties are stored
  // as positive numbers.
  expect_pair(threat_by_king, {21, 84}, "by king");
  expect_pair(hanging_threat, {62, 34}, "hanging");
  expect_pair(weak_piece_threat, {12, 6}, "weak piece");
  expect_pair(restricted_threat, {7, 6}, "restricted");
  expect_pair(doubled_isolated_penalty, {16, 16}, "doubled isolated");
  expect_pair(doubled_penalty, {4, 4}, "doubled");
  expect_pair(isolated_penalty, {4, 6}, "isolated");
  expect_pair(backward_penalty, {4, 6}, "backward");
}

}  // namespace
