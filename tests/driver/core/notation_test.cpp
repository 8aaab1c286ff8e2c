/*
 * Checks how moves are written, recognised, read and played on a position. A move is three texts:
 * the piece with its square before, the piece with its square after, and the captured piece with
 * its square. One table of move kinds runs through FormatMove, FormatTakeback, DetectMove and
 * ApplyMove, so that the four have to agree on the same move. Further tables cover ParseMove,
 * castling rights and boards that are no single move apart. Positions are plain values built anew
 * from texts, so the tests depend on no session and on no order among themselves.
 */
#include "thread/notation.h"

#include <gtest/gtest.h>

namespace {

TBoardPos start() { return ParsePos(StartBoardText); }

// A position from a FEN, with its counters (which the FEN reader leaves at 0 and 1).
TBoardPos fen(const char* text, int half_moves = 0, int move_number = 1) {
  TBoardPos pos = ParseFenText(text);
  // Counters inside the FEN text have no effect, so a case that needs others passes them as
  // arguments. The defaults are what the reader leaves anyway.
  pos.HalfMoves = half_moves;
  pos.MoveNumber = move_number;
  return pos;
}

// The letters of from and to differ for a promotion, as in Pe7 and Qe8. Castling names just the
// king.
TBoardMove move(const char* from, const char* to, const char* extra = "") { return {from, to, extra}; }

// Every kind of move, the two texts written for it, and the positions before and after.
struct MoveCase {
  const char* name;
  TBoardMove move;
  // An ordinary capture adds nothing to the text. En passant adds the captured pawn, a dot and its
  // square, and castling adds the rook's two squares: Ke1Kg1Rh1Rf1.
  const char* text;
  // The move backwards, then whatever has to be put back: Ne5Nf3.e5pe5 returns the knight and sets
  // the black pawn on e5 again. Castling brings the rook home too.
  const char* takeback;
  const char* before;  // with 5 half-moves
  const char* after;
  // From 5 before the move, a pawn move or capture gives 0 and castling gives 6.
  int half_moves_after;
};
// OnlyHostKindTwoWantsTheMoverToBeTheSideToMove takes the black king-side castling from here as
// index 9, so a new case in front of it would shift that index.
const MoveCase move_cases[] = {
    {"pawn push", move("Pe2", "Pe4"), "Pe2Pe4", "Pe4Pe2",
     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 0},
    {"capture", move("Nf3", "Ne5", "pe5"), "Nf3Ne5", "Ne5Nf3.e5pe5",
     "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 0 1",
     "rnbqkbnr/pppp1ppp/8/4N3/4P3/8/PPPP1PPP/RNBQKB1R b KQkq - 0 1", 0},
    {"promotion", move("Pe7", "Qe8"), "Pe7Qe8", "Qe8Pe7", "7k/4P3/8/8/8/8/8/K7 w - - 0 1",
     "4Q2k/8/8/8/8/8/8/K7 b - - 0 1", 0},
    {"promotion with capture", move("Pe7", "Qd8", "rd8"), "Pe7Qd8", "Qd8Pe7.d8rd8",
     "3r3k/4P3/8/8/8/8/8/K7 w - - 0 1", "3Q3k/8/8/8/8/8/8/K7 b - - 0 1", 0},
    {"black promotion", move("pb2", "na1", "Ra1"), "pb2na1", "na1pb2.a1Ra1",
     "7k/8/8/8/8/8/1p6/R3K3 b Q - 0 1", "7k/8/8/8/8/8/8/n3K3 w - - 0 2", 0},
    {"en passant", move("Pe5", "Pd6", "pd5"), "Pe5Pd6pd5.d5", "Pd6Pe5.d5pd5",
     "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "4k3/8/3P4/8/8/8/8/4K3 b - - 0 1", 0},
    {"black en passant", move("pd4", "pe3", "Pe4"), "pd4pe3Pe4.e4", "pe3pd4.e4Pe4",
     "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", "4k3/8/8/8/8/4p3/8/4K3 w - - 0 2", 0},
    {"white king side", move("Ke1", "Kg1"), "Ke1Kg1Rh1Rf1", "Kg1Ke1Rf1Rh1",
     "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "r3k2r/8/8/8/8/8/8/R4RK1 b kq - 0 1", 6},
    {"white queen side", move("Ke1", "Kc1"), "Ke1Kc1Ra1Rd1", "Kc1Ke1Rd1Ra1",
     "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "r3k2r/8/8/8/8/8/8/2KR3R b kq - 0 1", 6},
    {"black king side", move("ke8", "kg8"), "ke8kg8rh8rf8", "kg8ke8rf8rh8",
     "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "r4rk1/8/8/8/8/8/8/R3K2R w KQ - 0 2", 6},
    {"black queen side", move("ke8", "kc8"), "ke8kc8ra8rd8", "kc8ke8rd8ra8",
     "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "2kr3r/8/8/8/8/8/8/R3K2R w KQ - 0 2", 6},
};

TEST(MoveTexts, EveryKindOfMoveIsWrittenFoundAndMade) {
  for (const MoveCase& c : move_cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatMove(c.move), c.text);
    EXPECT_EQ(FormatTakeback(c.move), c.takeback);

    const TBoardPos before = fen(c.before, 5, 9);
    TBoardMove found;
    // The move has to come out of the two boards alone, including the captured piece, which is
    // gone from the second one.
    EXPECT_TRUE(DetectMove(before, fen(c.after), found, 1));
    EXPECT_EQ(found, c.move);

    TBoardPos made = before;
    ApplyMove(c.move, made);
    // The move number rises after Black's move only: 9 becomes 10 when Black was to move and stays
    // 9 otherwise.
    const int move_number = before.Side == 'b' ? 10 : 9;
    // Comparing whole FEN texts covers board, side, castling rights, en-passant square and both
    // counters in one go.
    EXPECT_EQ(FormatFenText(made), FormatFenText(fen(c.after, c.half_moves_after, move_number)));
  }
}

TEST(MoveTexts, TheEmptyMoveHasNoText) {
  EXPECT_EQ(FormatMove({}), "");
  TBoardMove m = move("Pe2", "Pe4", "x");
  ClearMove(m);
  EXPECT_EQ(m, TBoardMove{});
  // The colour is read from the case of the piece letter, so an empty move belongs to neither side
  // and must not count as White's.
  EXPECT_FALSE(IsWhiteMove(m));
  EXPECT_TRUE(IsWhiteMove(move("Pe2", "Pe4")));
  EXPECT_FALSE(IsWhiteMove(move("pe7", "pe5")));
}

TEST(MoveTexts, ApplyMoveCountsAndSetsTheEnPassantSquare) {
  TBoardPos pos = start();
  ApplyMove(move("Pe2", "Pe4"), pos);
  // The square is the one the pawn passed over, not the one it stands on: e2 to e4 gives e3.
  EXPECT_EQ(pos.EpSquare, "e3");
  EXPECT_EQ(pos.Side, 'b');
  EXPECT_EQ(pos.HalfMoves, 0);
  EXPECT_EQ(pos.MoveNumber, 1);
  ApplyMove(move("pe7", "pe5"), pos);
  EXPECT_EQ(pos.EpSquare, "e6");
  EXPECT_EQ(pos.Side, 'w');
  EXPECT_EQ(pos.MoveNumber, 2);
  ApplyMove(move("Ng1", "Nf3"), pos);
  EXPECT_EQ(pos.HalfMoves, 1);
  EXPECT_TRUE(pos.EpSquare.empty());
  // Empty squares are counted on across ranks: 12 is rank 6 plus a5 to d5, 7 is f5 to h5 plus a4
  // to d4, and 8 is f4 to h4 plus a3 to e3.
  EXPECT_EQ(FormatPosItem(pos), "rnbqkbnrpppp1ppp12p7P8N2PPPP1PPPRNBQKB1R_bKQkq    1  2");
  ApplyMove(move("pe5", "pe4"), pos);  // a single step sets no en-passant square
  EXPECT_TRUE(pos.EpSquare.empty());
  EXPECT_EQ(pos.HalfMoves, 0);
}

// A right is lost when its king or corner rook moves or when that rook is captured. Ra1 takes a8
// therefore costs Q and q together and leaves "Kk", while the rook from b1 costs nothing.
TEST(MoveTexts, ApplyMoveClearsTheRightsOfMovedAndCapturedPiecesOnly) {
  const struct {
    TBoardMove move;
    const char* rights;
  } cases[] = {
      {move("Ra1", "Rb1"), "Kkq"},
      {move("Rh1", "Rg1"), "Qkq"},
      {move("Ke1", "Kf1"), "kq"},
      {move("Ra1", "Ra8", "ra8"), "Kk"},
      {move("Rh1", "Rh8", "rh8"), "Qq"},
      {move("Rb1", "Rb8"), "KQkq"},
  };
  for (const auto& c : cases) {
    TBoardPos pos = fen("r3k2r/8/8/8/8/8/8/RR2K2R w KQkq - 0 1");
    ApplyMove(c.move, pos);
    std::string rights;
    if (pos.WhiteOO) rights += 'K';
    if (pos.WhiteOOO) rights += 'Q';
    if (pos.BlackOO) rights += 'k';
    if (pos.BlackOOO) rights += 'q';
    EXPECT_EQ(rights, c.rights) << FormatMove(c.move);
  }
  TBoardPos black = fen("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1");
  ApplyMove(move("ke8", "kd8"), black);
  // The flags add up as numbers: 0 means both rights are gone, and 2 below means both remain.
  EXPECT_EQ(black.BlackOO + black.BlackOOO, 0);
  EXPECT_EQ(black.WhiteOO + black.WhiteOOO, 2);
}

TEST(MoveTexts, DetectMoveFindsNothingButOneMove) {
  const TBoardPos before = start();
  const struct {
    const char* name;
    const char* after;
  } cases[] = {
      {"same board", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"},
      {"two pieces moved", "rnbqkbnr/pppppppp/8/8/3PP3/8/PPP2PPP/RNBQKBNR b KQkq - 0 1"},
      {"a piece removed", "rnbqkbnr/pppppppp/8/8/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"},
      {"a piece added", "rnbqkbnr/pppppppp/8/8/4Q3/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"},
      {"a piece changed its letter", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNq b KQkq - 0 1"},
      {"castling with a capture", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1RKq b KQkq - 0 1"},
  };
  for (const auto& c : cases) {
    // Starts filled, so that the comparison below proves a failed search empties the move and does
    // not leave an old one behind.
    TBoardMove found = move("x", "y", "z");
    EXPECT_FALSE(DetectMove(before, fen(c.after), found, 1)) << c.name;
    EXPECT_EQ(found, TBoardMove{}) << c.name;
  }

  // A knight that leaves g1 while a bishop arrives on f3 is a move all the same.
  TBoardMove odd;
  // One square emptied and one filled by a piece of the same colour is enough. The letters may
  // differ, as they do for a promotion.
  EXPECT_TRUE(DetectMove(before, fen("rnbqkbnr/pppppppp/8/8/8/5B2/PPPPPPPP/RNBQKB1R b KQkq - 0 1"), odd, 1));
  EXPECT_EQ(odd, move("Ng1", "Bf3"));
}

TEST(MoveTexts, OnlyHostKindTwoWantsTheMoverToBeTheSideToMove) {
  const TBoardPos white_to_move = start();
  const TBoardPos after = fen("rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  for (int kind : {0, 1, 2, 3, 4, 5}) {
    TBoardMove found;
    // Black's pawn moves although White is to move: kind 2 refuses it, the other five accept it.
    EXPECT_EQ(DetectMove(white_to_move, after, found, kind), kind != 2) << kind;
  }
  TBoardPos black_to_move = white_to_move;
  black_to_move.Side = 'b';
  TBoardMove found;
  EXPECT_TRUE(DetectMove(black_to_move, after, found, 2));
  EXPECT_EQ(found, move("pe7", "pe5"));
  // Castling and en passant are not tested for the side.
  const MoveCase& castling = move_cases[9];
  EXPECT_TRUE(DetectMove(fen(castling.before, 0, 1), fen(castling.after), found, 2) && found == castling.move);
  TBoardPos wrong_side = fen(castling.before);
  wrong_side.Side = 'w';
  // Even kind 2 accepts Black's castling with White marked as the side to move.
  EXPECT_TRUE(DetectMove(wrong_side, fen(castling.after), found, 2));
}

TEST(MoveTexts, DetectMoveTellsTheMoverOfAnEnPassantByItsLetter) {
  // Left lists d5 before e5: the first entry is the captured pawn here.
  TBoardMove found;
  ASSERT_TRUE(DetectMove(fen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1"), fen("4k3/8/3P4/8/8/8/8/4K3 b - - 0 1"),
                         found, 1));
  EXPECT_EQ(found, move("Pe5", "Pd6", "pd5"));
  // Mirror image of the case above: the capturing pawn now stands on d5 and comes first, the
  // captured one on e5 second. The result must not hang on that order.
  ASSERT_TRUE(DetectMove(fen("4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1"), fen("4k3/8/4P3/8/8/8/8/4K3 b - - 0 1"),
                         found, 1));
  EXPECT_EQ(found, move("Pd5", "Pe6", "pe5"));
}

TEST(MoveTexts, ParseMoveReadsHostTextsAndTheWindowsCommand) {
  // A white pawn on e7 and a black one on e2 let one position serve both colours. The turn is not
  // tested here: pe2e1N is read although White is to move.
  const TBoardPos promotion = fen("1r5k/4P3/8/8/8/8/4p3/K7 w - - 0 1");
  const TBoardPos castling = fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  // From e5 to d6 the target is empty and on another file, so the captured piece is looked for
  // beside the pawn, on d5.
  const TBoardPos passing = fen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
  const struct {
    const char* text;
    // The rows bind this reference to temporaries such as start(). Brace initialisation of the
    // aggregate keeps them alive as long as the table, so the loop may use them.
    const TBoardPos& pos;
    // Decides which promotion letters are known: kind 0 reads D, t, L and s as queen, rook, bishop
    // and knight, while kind 1 refuses the same Pe7e8D.
    int kind;
    bool read;
    // The piece letter comes from the board, not from the text: Pe1g1 gives Ke1 and Kg1.
    TBoardMove move;
  } cases[] = {
      {"Pe2e4", start(), 1, true, move("Pe2", "Pe4")},
      {"Pe2-e4", start(), 1, true, move("Pe2", "Pe4")},
      {"Ng1xf3+", start(), 1, true, move("Ng1", "Nf3")},
      {"Qe2e7", start(), 1, true, move("Pe2", "Pe7", "pe7")},  // the letter is not compared
      {"Pe2e4", fen("8/8/8/8/8/8/8/8 w - - 0 1"), 1, false, {}},
      {"e2e4", start(), 1, false, {}},
      {"Pe7e8=Q", promotion, 1, false, {}},
      {"Pi2e4", start(), 1, false, {}},
      {"Pe9e4", start(), 1, false, {}},
      {"PE2E4", start(), 1, false, {}},
      {"", start(), 1, false, {}},
      {"Me7e8/q", promotion, 1, true, move("Pe7", "Qe8")},
      {"Me7e8/Q", promotion, 1, true, move("Pe7", "Qe8")},
      // Onto an empty square of another file a pawn's move is read as en passant.
      {"Pe7d8N", promotion, 1, true, move("Pe7", "Pd8", " d7")},
      {"Pe7b8r", promotion, 1, true, move("Pe7", "Rb8", "rb8")},
      {"Pe7e8D", promotion, 0, true, move("Pe7", "Qe8")},
      {"Pe7e8t", promotion, 0, true, move("Pe7", "Re8")},
      {"Pe7e8L", promotion, 0, true, move("Pe7", "Be8")},
      {"Pe7e8s", promotion, 0, true, move("Pe7", "Ne8")},
      {"Pe7e8D", promotion, 1, false, {}},
      {"Pe7e8k", promotion, 1, false, {}},
      {"pe2e1N", promotion, 1, true, move("pe2", "ne1")},
      {"Pe1g1", castling, 1, true, move("Ke1", "Kg1")},
      {"Ke1-c1", castling, 1, true, move("Ke1", "Kc1")},
      {"ke8g8", castling, 1, true, move("ke8", "kg8")},
      {"ke8c8", castling, 1, true, move("ke8", "kc8")},
      {"Ke1g1q", castling, 1, true, move("Ke1", "Qg1")},  // a promotion letter is no castling
      {"Ke1f1", castling, 1, true, move("Ke1", "Kf1")},
      {"Pe5d6", passing, 1, true, move("Pe5", "Pd6", "pd5")},
      {"Pe5d6q", passing, 1, true, move("Pe5", "Pd6", "pd5")},
      {"Pe5f6", passing, 1, true, move("Pe5", "Pf6", " f5")},  // nothing beside: a blank letter
      {"Pe5e6", passing, 1, true, move("Pe5", "Pe6")},
      {"Pe4e5", passing, 1, false, {}},
  };
  for (const auto& c : cases) {
    TBoardMove parsed = move("x", "y", "z");
    // A refused text must also empty the move, which is why parsed starts filled.
    EXPECT_EQ(ParseMove(c.text, c.pos, parsed, c.kind), c.read) << c.text;
    EXPECT_EQ(parsed, c.move) << c.text;
  }
}

TEST(MoveTexts, SquareNames) {
  const struct {
    // Squares count from a8 along each rank down to h1, so e1 is 7 * 8 + 5 = 61.
    int square;
    const char* name;
  } cases[] = {{1, "a8"}, {8, "h8"}, {9, "a7"}, {57, "a1"}, {61, "e1"}, {64, "h1"}};
  for (const auto& c : cases) {
    EXPECT_EQ(SquareToName(c.square), c.name);
    EXPECT_EQ(NameToSquare(c.name), c.square);
  }
  EXPECT_EQ(SquareToName(0), "");
  EXPECT_EQ(SquareToName(65), "");
  // 0 is no square and can therefore stand for a bad name. Capitals and surplus characters are
  // refused as well as files and ranks off the board.
  for (const char* bad : {"", "a", "a0", "a9", "i1", "A1", "e22"}) EXPECT_EQ(NameToSquare(bad), 0) << bad;
}

TEST(MoveTexts, ClearHistEntryEmptiesEverything) {
  // Each field compared below starts with a value other than its empty one, so one that was left
  // uncleared would show.
  Thist entry{move("Pe2", "Pe4"), "item", {1, 2, 3}, {4, 5, 6}, 1};
  ClearHistEntry(entry);
  EXPECT_EQ(entry.Move, TBoardMove{});
  EXPECT_TRUE(entry.PosItem.empty());
  EXPECT_EQ(entry.WhiteTime, TClockTime{});
  EXPECT_EQ(entry.BlackTime, TClockTime{});
  EXPECT_EQ(entry.TimeValid, 0);
}

}  // namespace
