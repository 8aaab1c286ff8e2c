/*
 * Checks the move generators against exact lists, flags and scores for small positions. The
 * generate helper sets a position and ply, finds the checkers when the side to move is in check,
 * and runs one generator; listed_moves, score_of and flags_of then look at the list it left
 * behind. The board, move list, killers and search_ply are shared globals, so the fixture clears
 * the killers and the ply after each test, or one test's killers would raise scores in the next.
 */
#include "movegen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attacks.h"
#include "board.h"
#include "fen.h"
#include "move_text.h"
#include "position_helpers.h"
#include "search.h"

namespace {

using texts = std::vector<std::string>;

class MoveGeneration : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { prepare_engine_tables(); }
  void TearDown() override {
    for (int p = 0; p < MAX_PLY; ++p) mate_killer[p] = killer_first[p] = killer_second[p] = 0;
    search_ply = 0;
  }
};

packed_move move_of(const char* text, int flags, int promotion = EMPTY) {
  return make_move(square_of(text), square_of(text + 2), promotion, flags);
}

// The list that the generator writes for the position at the search ply.
void generate(const char* fen, void (*generator)(), int ply = 0) {
  set_position(fen);
  search_ply = ply;
  // Starting the list at index 0 for any ply lets the tests read move_list from 0.
  move_list_start[ply] = 0;
  if (side_in_check(side_to_move)) find_checkers(side_to_move);
  generator();
}

texts first_listed(std::size_t count) {
  texts all = listed_moves();
  if (all.size() > count) all.resize(count);
  return all;
}

// A missing move fails the expectation, and the 0 then only avoids reading through null. ASSERT_NE
// would not compile here, as it needs a function returning void.
int score_of(const char* text) {
  const scored_move* entry = listed(text);
  EXPECT_NE(entry, nullptr) << text;
  return entry ? entry->score : 0;
}

int flags_of(const char* text) {
  const scored_move* entry = listed(text);
  EXPECT_NE(entry, nullptr) << text;
  // -1 rather than 0, because 0 is a real value: a quiet knight move has no flags.
  return entry ? move_flags(entry->move) : -1;
}

TEST_F(MoveGeneration, StartPositionPawnsFirstEachStepBeforeItsDoubleStep) {
  generate(start_fen, generate_all_moves);
  EXPECT_EQ(listed_moves(), (texts{"a2a3", "a2a4", "b2b3", "b2b4", "c2c3", "c2c4", "d2d3", "d2d4", "e2e3", "e2e4",
                                   "f2f3", "f2f4", "g2g3", "g2g4", "h2h3", "h2h4", "b1a3", "b1c3", "g1f3", "g1h3"}));
  EXPECT_EQ(move_list_start[1], 20);
  EXPECT_EQ(flags_of("e2e3"), FLAG_PAWN);
  EXPECT_EQ(flags_of("e2e4"), FLAG_PAWN | FLAG_DOUBLE_STEP);
  EXPECT_EQ(flags_of("g1f3"), 0);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(move_list[i].score, 0);
}

TEST_F(MoveGeneration, PiecesInTypeOrderStepsInTableOrderRaysNearestFirst) {
  generate("4k3/8/8/8/8/1p6/8/RB2K3 w - - 0 1", generate_all_moves);
  EXPECT_EQ(listed_moves(), (texts{"b1a2", "b1c2", "b1d3", "b1e4", "b1f5", "b1g6", "b1h7", "a1a2", "a1a3",
                                   "a1a4", "a1a5", "a1a6", "a1a7", "a1a8", "e1d2", "e1e2", "e1f2", "e1d1",
                                   "e1f1"}));
  generate("4k3/8/8/8/8/8/8/N3K1N1 w - - 0 1", generate_all_moves);
  EXPECT_EQ(listed_moves(), (texts{"a1b3", "a1c2", "g1f3", "g1h3", "g1e2", "e1d2", "e1e2", "e1f2", "e1d1", "e1f1"}));
}

TEST_F(MoveGeneration, PieceListOrderFollowsTheMovesPlayedAndTakenBack) {
  // A moved piece goes to the end of its list, the last entry filling its place; taking the
  // move back moves it once more, so the b1 knight now comes after the g1 knight.
  set_position(start_fen);
  search_ply = 0;
  generate_all_moves();
  ASSERT_EQ(play_move(listed("b1c3")->move), 1);
  take_back();
  generate_all_moves();
  const texts all = listed_moves();
  EXPECT_EQ(texts(all.end() - 4, all.end()), (texts{"g1f3", "g1h3", "b1a3", "b1c3"}));

  set_position("4k3/8/8/8/8/8/8/RR2K2R w - - 0 1");
  generate_all_moves();
  ASSERT_EQ(play_move(listed("a1a2")->move), 1);
  take_back();
  // The list began a1, b1, h1. Playing a1a2 puts h1 into slot 0 and a2 at the end; taking it back
  // leaves a1 in that last slot.
  EXPECT_EQ(piece_list[WHITE][ROOK][0], square_of("h1"));
  EXPECT_EQ(piece_list[WHITE][ROOK][1], square_of("b1"));
  EXPECT_EQ(piece_list[WHITE][ROOK][2], square_of("a1"));
}

TEST_F(MoveGeneration, PromotionsAreListedKnightBishopRookQueen) {
  const char* fen = "r6k/1P6/8/8/8/8/8/K7 w - - 0 1";
  generate(fen, generate_all_moves);
  const texts all = listed_moves();
  EXPECT_EQ(first_listed(8), (texts{"b7a8n", "b7a8b", "b7a8r", "b7a8q", "b7b8n", "b7b8b", "b7b8r", "b7b8q"}));
  // The first four entries capture on a8 and the other four push to b8; 49 and 48 differ by the
  // capture bit alone.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(move_flags(move_list[i].move), i < 4 ? 49 : 48);
  // The score depends on the piece chosen, not on whether the pawn captures, so the table repeats
  // every four entries. The queen is listed last yet scores highest.
  const int promotion_scores[] = {9989500, 9989300, 9989400, 9998000};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(move_list[i].score, promotion_scores[i % 4]) << all[i];

  generate(fen, generate_captures);
  // The capture generator keeps the plain pushes to b8 as well, but leaves out bishop and rook.
  EXPECT_EQ(listed_moves(), (texts{"b7a8n", "b7a8q", "b7b8n", "b7b8q"}));
  EXPECT_EQ(score_of("b7a8n"), 9989500);
  EXPECT_EQ(score_of("b7b8q"), 9998000);
}

TEST_F(MoveGeneration, EnPassantFromTheAFileSideFirst) {
  const char* fen = "7k/8/8/3PpP2/8/8/8/K7 w - e6 0 1";
  generate(fen, generate_all_moves);
  EXPECT_EQ(first_listed(4), (texts{"d5d6", "f5f6", "d5e6", "f5e6"}));
  EXPECT_EQ(flags_of("d5e6"), 21);
  EXPECT_EQ(score_of("f5e6"), 9996000);
  generate(fen, generate_captures);
  EXPECT_EQ(listed_moves(), (texts{"d5e6", "f5e6"}));
  EXPECT_EQ(score_of("d5e6"), 9996000);
  generate("k7/8/8/8/PpP5/8/8/7K b - a3 0 1", generate_all_moves);
  EXPECT_EQ(first_listed(2), (texts{"b4b3", "b4a3"}));
}

TEST_F(MoveGeneration, KingsNeverStepNextToEachOther) {
  generate("8/8/8/8/8/8/7k/4K2R w K - 0 1", generate_all_moves);
  // The king on h2 touches g1, the square where castling would end; from h3 it does not, and the
  // move is listed.
  EXPECT_EQ(listed("e1g1"), nullptr);
  generate("8/8/8/8/8/7k/8/4K2R w K - 0 1", generate_all_moves);
  EXPECT_EQ(flags_of("e1g1"), FLAG_CASTLE);
  EXPECT_EQ(score_of("e1g1"), 9995600);

  // The black king on e6 defends d5, e5 and f5, so taking any of the three pieces would put the
  // kings side by side. The bishop on f5 gives check, so the position suits the evasion generator
  // too.
  const char* facing = "8/8/4k3/3rnb2/4K3/8/8/8 w - - 0 1";
  for (auto generator : {generate_all_moves, generate_captures, generate_king_moves, generate_evasions}) {
    generate(facing, generator);
    for (const auto& text : listed_moves()) {
      EXPECT_NE(text, "e4d5");
      EXPECT_NE(text, "e4e5");
      EXPECT_NE(text, "e4f5");
    }
  }
}

TEST_F(MoveGeneration, DoubleCheckListsKingMovesThatDoNotLoseTheKing) {
  // Knight d3 and rook e7 give check; the rook on d2 hangs, the knight on f2 is defended.
  generate("k7/4r3/8/8/8/3n4/3r1n2/4K3 w - - 0 1", generate_king_moves);
  EXPECT_EQ(checker_squares[0], square_of("d3"));
  EXPECT_EQ(checker_squares[1], square_of("e7"));
  // The d2 rook attacks d1 and e2, yet both steps are listed, so the list is not fully legal and
  // play_move has the last word. The capture on the defended f2 is left out.
  EXPECT_EQ(listed_moves(), (texts{"e1d2", "e1e2", "e1d1", "e1f1"}));
  EXPECT_EQ(score_of("e1d2"), 9997000 + 500);
  EXPECT_EQ(flags_of("e1d2"), FLAG_CAPTURE);
}

TEST_F(MoveGeneration, EvasionsKingMovesInterpositionsThenCaptures) {
  // A knight's check has nothing to put between.
  generate("4k3/8/8/8/8/5n1R/8/4K3 w - - 0 1", generate_evasions);
  EXPECT_EQ(listed_moves(), (texts{"e1d2", "e1e2", "e1f2", "e1d1", "e1f1", "h3f3"}));
  // A pawn on its seventh rank blocks with all four promotions.
  generate("K6r/3P4/8/8/8/8/8/k7 w - - 0 1", generate_evasions);
  EXPECT_EQ(listed_moves(), (texts{"a8b8", "a8a7", "a8b7", "d7d8n", "d7d8b", "d7d8r", "d7d8q"}));
  EXPECT_EQ(flags_of("d7d8q"), FLAG_PAWN | FLAG_PROMOTION);
  // A double step blocks too.
  generate("7k/8/8/8/K6r/8/2P5/8 w - - 0 1", generate_evasions);
  EXPECT_EQ(flags_of("c2c4"), FLAG_PAWN | FLAG_DOUBLE_STEP);
  // Every way to block or take: pawn, knight, sliders, in that order per square.
  generate("1R3Q2/8/8/3N3k/1b6/P2P1N2/1N3B2/4K3 w - - 0 1", generate_evasions);
  EXPECT_EQ(listed_moves(), (texts{"e1d2", "e1e2", "e1d1", "e1f1", "d5c3", "f3d2", "a3b4", "d5b4", "f8b4", "b8b4"}));
  // En passant is offered even when another piece gives the check.
  generate("4k3/b7/8/3pP3/8/8/8/6K1 w - d6 0 1", generate_evasions);
  // Taking on d6 does not close the diagonal from a7 to g1, so this entry is only pseudo-legal.
  EXPECT_EQ(flags_of("e5d6"), 21);
}

TEST_F(MoveGeneration, EvasionPerftPositionsGiveEveryLegalMove) {
  // The legal moves of the evasion list equal those of the full list in check.
  const char* checks[] = {
      "4k3/8/8/8/1b6/8/8/R3K2R w KQ - 0 1",
      "4k3/8/8/8/8/3n4/8/R3K2R w KQ - 0 1",
      "r3k2r/8/8/8/8/8/8/4R1K1 b kq - 0 1",
      "8/8/8/2k5/3Pp3/8/8/4K2Q b - d3 0 1",
      "8/8/8/4k3/2pP4/8/5K2/8 b - d3 0 1",
      "K6r/3P4/8/8/8/8/8/k7 w - - 0 1",
  };
  // In the two positions with d3 as the en passant square, the checking pawn on d4 can be taken by
  // a move that does not land on d4. A generator that looked only at captures on the checker's
  // square would miss it.
  for (const char* fen : checks) {
    set_position(fen);
    ASSERT_TRUE(side_in_check(side_to_move)) << fen;
    generate_all_moves();
    // Counted before the second generator runs, because that one writes over the list of the same
    // ply.
    const int legal = count_legal_moves();
    find_checkers(side_to_move);
    if (checker_squares[1] >= 0)
      generate_king_moves();
    else
      generate_evasions();
    EXPECT_EQ(count_legal_moves(), legal) << fen;
  }
}

struct capture_score_case {
  const char* fen;
  const char* move;
  int score;
};

// Each move must score alike in both generators. The two rook captures on d5 show what a defender
// costs: with a pawn on e6 the score falls by 3000, from 9996815 to 9993815.
TEST_F(MoveGeneration, CaptureScores) {
  const capture_score_case cases[] = {
      {"7k/8/8/3p4/4P3/8/8/K7 w - - 0 1", "e4d5", 9996100},
      {"7k/8/8/3q4/8/8/3Q4/K7 w - - 0 1", "d2d5", 9996996},
      {"7k/8/8/3b4/8/4N3/8/K7 w - - 0 1", "e3d5", 9996324},
      {"7k/8/8/3n4/8/5B2/8/K7 w - - 0 1", "f3d5", 9996313},
      {"7k/8/8/3n4/4P3/8/8/K7 w - - 0 1", "e4d5", 9997215},
      {"7k/8/8/3n4/8/8/8/K2R4 w - - 0 1", "d1d5", 9996815},
      {"7k/8/4p3/3n4/8/8/8/K2R4 w - - 0 1", "d1d5", 9993815},
      {"7k/8/8/3p4/8/8/8/K2Q4 w - - 0 1", "d1d5", 9996100},
      {"7k/8/8/8/8/8/1q6/K7 w - - 0 1", "a1b2", 9998000},
  };
  for (const auto& c : cases) {
    generate(c.fen, generate_all_moves);
    EXPECT_EQ(score_of(c.move), c.score) << c.fen;
    generate(c.fen, generate_captures);
    EXPECT_EQ(score_of(c.move), c.score) << c.fen << " (captures only)";
  }
}

TEST_F(MoveGeneration, QuietScoresFromKillersAndTheMalus) {
  // The pawn on c5 attacks b4 and d4 but not e3. At ply 3 moves to the first two squares lose
  // 7000, even on top of a killer score; at ply 7 the same moves lose nothing.
  const char* knight_fen = "7k/8/8/2p5/8/8/2N5/7K w - - 0 1";
  const packed_move c2d4 = move_of("c2d4", 0);
  for (int ply : {0, 1, 3, 6}) killer_second[ply] = c2d4;
  killer_second[7] = c2d4;
  generate(knight_fen, generate_all_moves, 3);
  EXPECT_EQ(score_of("c2d4"), 9995300 - 7000);
  EXPECT_EQ(score_of("c2b4"), -7000);
  EXPECT_EQ(score_of("c2e3"), 0);
  generate(knight_fen, generate_all_moves, 7);
  EXPECT_EQ(score_of("c2d4"), 9995300);
  EXPECT_EQ(score_of("c2b4"), 0);

  // Two plies up is consulted from ply 2 on.
  killer_second[0] = 0, killer_first[0] = c2d4;
  generate(knight_fen, generate_all_moves, 2);
  EXPECT_EQ(score_of("c2d4"), 9995400 - 7000);
  mate_killer[0] = c2d4;
  generate(knight_fen, generate_all_moves, 2);
  EXPECT_EQ(score_of("c2d4"), 9998500 - 7000);
  // A final score takes no malus.
  mate_killer[2] = killer_first[2] = c2d4;
  generate(knight_fen, generate_all_moves, 2);
  EXPECT_EQ(score_of("c2d4"), 9999000);
  killer_first[1] = c2d4;
  generate(knight_fen, generate_all_moves, 1);
  EXPECT_EQ(score_of("c2d4"), 9995500);

  struct malus_case {
    const char* fen;
    const char* move;
    int score;
  };
  const malus_case cases[] = {
      {"7k/8/8/1n6/8/8/8/R6K w - - 0 1", "a1a3", -7000},
      {"K6k/8/8/8/8/7q/8/R7 w - - 0 1", "a1a3", 0},
      {"K6k/8/8/8/8/7r/8/R7 w - - 0 1", "a1a3", 0},
      {"7k/8/8/8/2p5/8/3P4/7K w - - 0 1", "d2d3", 0},
      {"7k/8/8/8/8/2n5/8/4K3 w - - 0 1", "e1d1", -7000},
  };
  // The malus falls on a rook or king stepping where a knight attacks, but not on a rook facing a
  // queen or rook, nor on a pawn facing a pawn.
  for (const auto& c : cases) {
    generate(c.fen, generate_all_moves, 3);
    EXPECT_EQ(score_of(c.move), c.score) << c.fen;
  }
  generate("7k/8/8/8/8/2n5/8/4K3 w - - 0 1", generate_king_moves, 3);
  // The same king step lost 7000 in the full generator, so this one applies no malus.
  EXPECT_EQ(score_of("e1d1"), 0);
}

}  // namespace
