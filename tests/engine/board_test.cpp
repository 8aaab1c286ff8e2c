/*
 * Plays moves on the engine's global position and checks that it stays consistent and that taking
 * a move back restores it. A test sets a position, gets a move from the generator or builds one,
 * and hands it to play_move, which returns 1 when the move stands and 0 when it is refused. Only
 * an accepted move is followed by take_back; a refused one must already have left the position as
 * it was. position_faults checks the position after a move, and snapshot compares it before and
 * after. The last test applies all of this to whole move trees.
 */
#include "board.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fen.h"
#include "move_text.h"
#include "movegen.h"
#include "perft_file.h"
#include "position_helpers.h"
#include "zobrist.h"

namespace {

class Board : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { prepare_engine_tables(); }
};

// The generated root move with the text; 0 when there is none.
packed_move root_move(const char* text) {
  // Refills the move list for the current position, so the position must be set first; the index
  // from the parser is valid only for this list.
  generate_all_moves();
  const int index = parse_move_text(text);
  return index < 0 ? 0 : move_list[index].move;
}

// Everything that playing and taking back a move may touch.
struct snapshot {
  std::int32_t pieces[64], colours[64];
  std::int32_t side, rights, ep, fifty, game, search;
  std::uint64_t key;
  std::int32_t counts[2][6], pawns[2], material[2];
  Bitboard occupied[3], by_piece[14];

  static snapshot take() {
    snapshot s{};
    // Each copy takes the size of the snapshot's own array, so the engine's array must have the
    // same element type and at least that many bytes.
    std::memcpy(s.pieces, square_piece, sizeof s.pieces);
    std::memcpy(s.colours, square_color, sizeof s.colours);
    s.side = side_to_move, s.rights = castle_rights, s.ep = ep_square, s.fifty = fifty_counter;
    s.game = game_ply, s.search = search_ply, s.key = position_key;
    std::memcpy(s.counts, piece_count, sizeof s.counts);
    std::memcpy(s.pawns, pawn_material, sizeof s.pawns);
    std::memcpy(s.material, piece_material, sizeof s.material);
    std::memcpy(s.occupied, occupancy, sizeof s.occupied);
    std::memcpy(s.by_piece, piece_bitboards, sizeof s.by_piece);
    return s;
  }
  // Comparing bytes works because the members leave no gaps: the two boards and six 32-bit values
  // end at byte 536, a multiple of eight, where the key starts. A member that opened a gap would
  // bring padding with undefined content into the comparison.
  bool operator==(const snapshot& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

// The rights are a sum of 1 for White's king side, 2 for White's queen side, and 4 and 8 for
// Black's. a1a8 takes away 2, because the rook leaves a1, and 8, because it captures on a8: 15 -
// 10 = 5.
struct rights_case {
  const char* fen;
  const char* move;
  int rights_after;
};

TEST_F(Board, MovesRemoveTheCastlingRightsOfTheSquaresTheyTouch) {
  const char* both_sides = "r3k2r/8/8/8/8/8/3P4/R3K2R w KQkq - 0 1";
  const char* black_moves = "r3k2r/3p4/8/8/8/8/8/R3K2R b KQkq - 0 1";
  const rights_case cases[] = {
      {both_sides, "e1e2", 12}, {both_sides, "a1b1", 13}, {both_sides, "h1h2", 14},
      {both_sides, "e1g1", 12}, {both_sides, "e1c1", 12}, {both_sides, "a1a8", 5},
      {both_sides, "h1h8", 10}, {both_sides, "d2d3", 15}, {black_moves, "e8d8", 3},
      {black_moves, "a8a1", 5}, {black_moves, "h8h1", 10}, {black_moves, "d7d6", 15},
  };
  for (const auto& c : cases) {
    set_position(c.fen);
    const std::uint64_t key_before = position_key;
    const packed_move m = root_move(c.move);
    // root_move answers 0 for a text it cannot find, so a mistyped case stops here instead of
    // being played.
    ASSERT_NE(m, 0u) << c.move;
    ASSERT_EQ(play_move(m), 1) << c.move;
    EXPECT_EQ(castle_rights, c.rights_after) << c.fen << " " << c.move;
    EXPECT_EQ(position_faults(), "") << c.fen << " " << c.move;
    take_back();
    EXPECT_EQ(castle_rights, 15);
    EXPECT_EQ(position_key, key_before);
  }
}

// ep_after is the square the pawn passed over, or -1 for none.
struct double_step_case {
  const char* fen;
  const char* move;
  int ep_after;
};

TEST_F(Board, DoubleStepRecordsTheSquareOnlyBesideAnEnemyPawn) {
  // In the wrapping cases the pawns are neighbours by number only: a4 and h5 are squares 32 and
  // 31, a5 and h4 are bits 32 and 31.
  const double_step_case cases[] = {
      {start_fen, "e2e4", -1},
      {"rnbqkbnr/ppp1pppp/8/8/3p4/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4", square_of("e3")},
      {"rnbqkbnr/pppp1ppp/8/8/5p2/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4", square_of("e3")},
      {"7k/8/8/8/1p6/8/P7/7K w - - 0 1", "a2a4", square_of("a3")},
      {"7k/8/8/8/6p1/8/7P/K7 w - - 0 1", "h2h4", square_of("h3")},
      // The neighbour test must not wrap round the board's edge to the other file.
      {"7k/8/8/7p/8/8/P7/K7 w - - 0 1", "a2a4", -1},
      {"7k/p7/8/8/7P/8/8/K7 b - - 0 1", "a7a5", -1},
      {"7k/p7/8/1P6/8/8/8/K7 b - - 0 1", "a7a5", square_of("a6")},
  };
  for (const auto& c : cases) {
    set_position(c.fen);
    ASSERT_EQ(play_move(root_move(c.move)), 1) << c.fen;
    EXPECT_EQ(ep_square, c.ep_after) << c.fen;
    EXPECT_EQ(position_faults(), "") << c.fen;
  }
}

struct castling_case {
  const char* fen;
  int to;  // the king's destination
  int accepted;
};

// The move is built by hand instead of taken from the generator, so play_move itself has to judge
// the castling. The king's path counts, not the rook's: an attacked b1 does not matter, an
// occupied one does.
TEST_F(Board, CastlingIsRefusedOutOfThroughOrIntoCheck) {
  const castling_case cases[] = {
      {"r3k2r/8/8/8/8/8/4r3/R3K2R w KQkq - 0 1", 62, 0},  // in check
      {"r3k2r/8/8/8/8/8/4r3/R3K2R w KQkq - 0 1", 58, 0},
      {"r3k2r/8/8/8/8/8/5r2/R3K2R w KQ - 0 1", 62, 0},  // f1 attacked
      {"r3k2r/8/8/8/8/8/5r2/R3K2R w KQ - 0 1", 58, 1},
      {"r3k2r/8/8/8/8/8/6r1/R3K2R w KQ - 0 1", 62, 0},  // g1 attacked
      {"r3k2r/8/8/8/8/8/3r4/R3K2R w KQ - 0 1", 58, 0},  // d1 attacked
      {"r3k2r/8/8/8/8/8/2r5/R3K2R w KQ - 0 1", 58, 0},  // c1 attacked
      {"r3k2r/8/8/8/8/8/1r6/R3K2R w KQ - 0 1", 58, 1},  // only b1 attacked
      {"r3k2r/8/8/8/8/8/8/RN2K2R w KQ - 0 1", 58, 0},   // b1 occupied
      {"r3k2r/8/8/8/8/8/8/R3K1NR w KQ - 0 1", 62, 0},   // g1 occupied
      {"r3k2r/1R6/8/8/8/8/8/4K3 b kq - 0 1", 2, 1},     // only b8 attacked
      {"r3k2r/5R2/8/8/8/8/8/4K3 b kq - 0 1", 6, 0},
      {"r3k2r/5R2/8/8/8/8/8/4K3 b kq - 0 1", 2, 1},
  };
  for (const auto& c : cases) {
    set_position(c.fen);
    const snapshot before = snapshot::take();
    // Squares count from a8 = 0, so the king starts on e1 = 60 or e8 = 4; 62 and 58 are g1 and c1,
    // 6 and 2 are g8 and c8.
    const int from = side_to_move == WHITE ? 60 : 4;
    EXPECT_EQ(play_move(make_move(from, c.to, EMPTY, FLAG_CASTLE)), c.accepted) << c.fen << " to " << c.to;
    if (c.accepted) {
      EXPECT_EQ(position_faults(), "") << c.fen;
      take_back();
    }
    // Reached both after a refusal and after a take-back; either way nothing may differ.
    EXPECT_TRUE(snapshot::take() == before) << c.fen;
  }
}

TEST_F(Board, EnPassantCaptureRemovesThePawnBehindAndTakeBackRestoresIt) {
  set_position("7k/8/8/3pP3/8/8/8/7K w - d6 0 1");
  const snapshot before = snapshot::take();
  const packed_move m = root_move("e5d6");
  ASSERT_EQ(move_flags(m), FLAG_PAWN | FLAG_EN_PASSANT | FLAG_CAPTURE);
  ASSERT_EQ(play_move(m), 1);
  EXPECT_EQ(square_piece[square_of("d5")], EMPTY);
  EXPECT_EQ(square_piece[square_of("d6")], PAWN);
  // The capturing pawn lands on d6, which was empty, so this field does not name the victim on d5;
  // taking back must restore that pawn by other means.
  EXPECT_EQ(undo_stack[0].captured, EMPTY);
  EXPECT_EQ(pawn_material[BLACK], 0);
  EXPECT_EQ(position_faults(), "");
  take_back();
  EXPECT_TRUE(snapshot::take() == before);
}

TEST_F(Board, PromotionWithCaptureTakesBackPawnAndVictim) {
  set_position("1r5k/P7/8/8/8/8/8/7K w - - 0 1");
  const snapshot before = snapshot::take();
  for (const char* text : {"a7b8n", "a7b8b", "a7b8r", "a7b8q"}) {
    ASSERT_EQ(play_move(root_move(text)), 1) << text;
    EXPECT_EQ(piece_count[WHITE][PAWN], 0);
    // The white king is not part of this count: with the king and the promoted piece on the board
    // it is 1.
    EXPECT_EQ(piece_count[WHITE][NON_PAWN_COUNT], 1);
    EXPECT_EQ(piece_count[BLACK][ROOK], 0);
    EXPECT_EQ(position_faults(), "") << text;
    take_back();
    EXPECT_TRUE(snapshot::take() == before) << text;
  }
}

TEST_F(Board, MoveIntoAPinIsRefusedAndChangesNothing) {
  set_position("4r2k/8/8/8/8/8/4B3/4K3 w - - 0 1");
  const snapshot before = snapshot::take();
  EXPECT_EQ(play_move(root_move("e2d3")), 0);
  EXPECT_TRUE(snapshot::take() == before);
  // The king may step aside, which also shows that play goes on normally after a refusal.
  EXPECT_EQ(play_move(root_move("e1f1")), 1);
}

TEST_F(Board, CountLegalMovesLeavesTheListAlone) {
  set_position(start_fen);
  generate_all_moves();
  const auto listed_before = listed_moves();
  // Sixteen pawn moves and four knight moves.
  EXPECT_EQ(count_legal_moves(), 20);
  EXPECT_EQ(listed_moves(), listed_before);
  set_position("4r2k/8/8/8/8/8/4B3/4K3 w - - 0 1");
  generate_all_moves();
  EXPECT_EQ(count_legal_moves(), 4);  // the pinned bishop has none, the king four
}

// Plays every move of every path to the depth and checks the whole position after each move
// and after each take-back.
void walk(int depth) {
  generate_all_moves();
  const snapshot before = snapshot::take();
  // Both bounds are read through search_ply on every turn, so the loop relies on take_back having
  // returned it to this level. The deeper call must list its moves in a later section, or it would
  // overwrite the moves still to be played here.
  for (int i = move_list_start[search_ply]; i < move_list_start[search_ply + 1]; ++i) {
    const packed_move m = move_list[i].move;
    // The generator may list moves that play_move refuses. They need no take_back, which would
    // undo the move before them.
    if (!play_move(m)) {
      ASSERT_TRUE(snapshot::take() == before) << "refused " << move_to_text(m);
      continue;
    }
    ASSERT_EQ(position_faults(), "") << "after " << move_to_text(m);
    if (depth > 1) walk(depth - 1);
    take_back();
    ASSERT_TRUE(snapshot::take() == before) << "after taking back " << move_to_text(m);
  }
}

TEST_F(Board, EveryPathOfThePerftPositionsKeepsThePositionConsistent) {
  for (const perft_case& c : read_perft_file(TEST_DATA_DIR "/perft.txt")) {
    set_position(c.fen.c_str());
    // Checks the position as it was set up, so that a fault from reading the FEN is not blamed on
    // the first move.
    ASSERT_EQ(position_faults(), "") << c.fen;
    // Adds the FEN to failures inside walk, whose own messages name only the last move.
    SCOPED_TRACE(c.fen);
    // A third count above 100000 cuts the walk to two plies to bound the work; exactly 100000, or
    // fewer than three counts, still gives three. The size is tested first so that counts[2]
    // exists when it is read.
    walk(c.counts.size() > 2 && c.counts[2] > 100000 ? 2 : 3);
  }
}

}  // namespace
