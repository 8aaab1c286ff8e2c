/*
 * Checks the chess rules through the global results of GenerateLegalMoves: the list RuleMoves, its
 * count RuleMoveCount, the check flag and square, and the optional RuleBoards. The next call
 * writes over the list, so each result is read before generating again. Small helpers turn square
 * names into numbers and the list into a set that can be asked for single moves. The tests go from
 * move counts through mate, castling, en passant and pawns to filters and odd boards. Attack
 * tests, the setup check and the mailbox numbering close the file.
 */
#include "rules/rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include "thread/notation.h"
#include "thread/text_util.h"

namespace {

// Castling rights come through as written, so the tables below can claim rights that the board
// contradicts.
TBoardPos fen(const std::string& text) { return ParseFenText(text); }

// Squares count from 1 on a8 to 64 on h1, one more than their index in Board. An empty name gives
// 0, which the tables use for no square.
int sq(const char* name) { return NameToSquare(name); }

using Entry = std::tuple<int, int, int>;

// Entries start at index 1. The set forgets order and repeats, so a move listed twice shows up
// only in RuleMoveCount. After mate or stalemate the count is negative and the set is empty.
std::set<Entry> listed_moves() {
  std::set<Entry> moves;
  for (int i = 1; i <= RuleMoveCount; ++i) moves.insert({RuleMoves[i].From, RuleMoves[i].To, RuleMoves[i].Extra});
  return moves;
}

// extra is part of the match: 0 for a move that takes nothing, otherwise the square of the piece
// taken. A capture is therefore not found with the default.
bool listed(const char* from, const char* to, int extra = 0) {
  return listed_moves().count({sq(from), sq(to), extra}) == 1;
}

// The entries counted as the engine's perft counts them: a promotion is four moves there.
int perft_count(const TBoardPos& pos) {
  int count = 0;
  for (int i = 1; i <= RuleMoveCount; ++i) {
    const char piece = pos.Board[RuleMoves[i].From - 1];
    // To runs from 1 to 64: e8 is 5 and gives 8 - 4 / 8 = 8, e1 is 61 and gives 8 - 60 / 8 = 1. No
    // colour test is needed, as a pawn moves only towards its own last rank.
    const int to_rank = 8 - (RuleMoves[i].To - 1) / 8;
    count += (piece == 'P' || piece == 'p') && (to_rank == 8 || to_rank == 1) ? 4 : 1;
  }
  return count;
}

TEST(RulesUnit, MoveCountsAgreeWithTheEnginesPerftAtDepthOne) {
  std::ifstream file(ENGINE_TEST_DATA_DIR "/perft.txt");
  ASSERT_TRUE(file.is_open());
  std::string line;
  int positions = 0;
  while (std::getline(file, line)) {
    // Lines without a count for depth one are skipped. The mark is five characters long, so the
    // number begins at mark + 5, and stoi stops behind it.
    const std::size_t mark = line.find(" ;D1 ");
    if (mark == std::string::npos) continue;
    const TBoardPos pos = fen(line.substr(0, mark));
    GenerateLegalMoves(pos);
    // Mate and stalemate would give a negative count, for which perft_count returns 0.
    ASSERT_GT(RuleMoveCount, 0) << line;
    EXPECT_EQ(perft_count(pos), std::stoi(line.substr(mark + 5))) << line;
    ++positions;
  }
  // Without this the test would pass on a file whose lines no longer carry the mark.
  EXPECT_GT(positions, 20);
}

TEST(RulesUnit, CheckMateAndStalemate) {
  // Mate is reported as -1 and stalemate as -2 in place of a count. The king's square is set in
  // stalemate too, so only the flag tells whether there is a check. In the double check the knight
  // could take the rook on e2, but the bishop would still give check; Kd1, Kf1 and Kxe2 remain.
  const struct {
    const char* name;
    const char* fen;
    int count;
    int in_check;
    const char* king;  // RuleCheckSquare, or empty for 0
  } cases[] = {
      {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 20, 0, ""},
      {"after 1.e4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 20, 0, ""},
      {"fool's mate", "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 0 1", -1, 1, "e1"},
      {"stalemate", "7k/5K2/6Q1/8/8/8/8/8 b - - 0 1", -2, 0, "h8"},
      {"check", "4k3/8/8/8/8/8/8/R3K2r w Q - 0 1", 3, 1, "e1"},
      {"double check, king alone moves", "4k3/8/8/8/1b6/8/4r3/R3K1N1 w Q - 0 1", 3, 1, "e1"},
  };
  for (const auto& c : cases) {
    GenerateLegalMoves(fen(c.fen));
    EXPECT_EQ(RuleMoveCount, c.count) << c.name;
    EXPECT_EQ(RuleInCheck, c.in_check) << c.name;
    EXPECT_EQ(RuleCheckSquare, sq(c.king)) << c.name;
    // A negative count still comes with one filled entry, the king's square in all three fields.
    // Loops up to RuleMoveCount do not reach it.
    if (c.count < 0) {
      const int king = sq(c.king);
      EXPECT_EQ(RuleMoves[1].From, king);
      EXPECT_EQ(RuleMoves[1].To, king);
      EXPECT_EQ(RuleMoves[1].Extra, king);
    }
  }
}

TEST(RulesUnit, CastlingNeedsFreeUnattackedSquaresAndAKingOutOfCheck) {
  // The king crosses d1 but not b1. An attack on b1 therefore does no harm, whereas a piece on b1
  // stands in the way of the rook.
  const struct {
    const char* name;
    const char* fen;
    bool king_side, queen_side;
  } cases[] = {
      {"both", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},
      {"rook attacks f1", "4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, true},
      {"rook attacks b1 only", "1r2k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},
      {"rook attacks d1", "3rk3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, false},
      {"king in check", "4r1k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, false},
      {"b1 occupied", "4k3/8/8/8/8/8/8/RN2K2R w KQ - 0 1", true, false},
      {"no rights", "4k3/8/8/8/8/8/8/R3K2R w - - 0 1", false, false},
      {"king side right only", "4k3/8/8/8/8/8/8/R3K2R w K - 0 1", true, false},
      // Rights that the board does not bear out give no castling.
      {"h1 rook missing", "4k3/8/8/8/8/8/8/R3K3 w KQ - 0 1", false, true},
      {"bishops in the corners", "4k3/8/8/8/8/8/8/B3K2B w KQ - 0 1", false, false},
      {"king not at home", "4k3/8/8/8/8/8/8/R2K3R w KQ - 0 1", false, false},
      {"nothing at home", "4k3/8/8/8/8/8/8/3K4 w KQkq - 0 1", false, false},
  };
  for (const auto& c : cases) {
    const TBoardPos pos = fen(c.fen);
    GenerateLegalMoves(pos);
    EXPECT_EQ(listed("e1", "g1"), c.king_side) << c.name;
    EXPECT_EQ(listed("e1", "c1"), c.queen_side) << c.name;
    // Every listed castling makes a board with exactly one king and its rook beside it.
    for (const char* to : {"g1", "c1"}) {
      if (!listed("e1", to)) continue;
      TBoardMove m;
      ASSERT_TRUE(ParseMove(std::string("Ke1") + to, pos, m, 1));
      // The move is played on a copy, because the rooks are counted against the board before it.
      TBoardPos after = pos;
      ApplyMove(m, after);
      EXPECT_EQ(CountChar(after.Board, 'K'), 1) << c.name;
      EXPECT_EQ(CountChar(after.Board, 'R'), CountChar(pos.Board, 'R')) << c.name;
    }
  }

  GenerateLegalMoves(fen("r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1"));
  EXPECT_TRUE(listed("e8", "g8"));
  EXPECT_TRUE(listed("e8", "c8"));
  GenerateLegalMoves(fen("r3k2r/8/8/8/8/8/8/4KR2 b kq - 0 1"));  // f8 attacked
  EXPECT_FALSE(listed("e8", "g8"));
  EXPECT_TRUE(listed("e8", "c8"));
}

TEST(RulesUnit, EnPassantOnlyPastAnOpposingPawnOntoAnEmptySquare) {
  // White may enter only the sixth rank and Black only the third, and an opposing pawn must stand
  // beside the capturing one. On the fifth rank with king a5 and rook h5, taking removes both
  // pawns between them at once, which neither pawn's own pin would reveal. If d6 is occupied, the
  // move is an ordinary capture that takes on d6 and leaves d5 alone.
  const struct {
    const char* name;
    const char* fen;
    const char* from;
    const char* to;
    const char* taken;  // empty: no en-passant entry
  } cases[] = {
      {"white takes", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", "d5"},
      {"black takes", "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", "d4", "e3", "e4"},
      {"no square", "4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", "e5", "d6", ""},
      {"the pawn taken would open a line on the king", "8/8/8/K2pP2r/8/8/8/4k3 w - d6 0 1", "e5", "d6", ""},
      // Squares that do not fit the board remove nothing.
      {"nothing beside", "4k3/8/8/4P3/8/8/8/4K3 w - d6 0 1", "e5", "d6", ""},
      {"a king beside", "8/8/8/3kP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", ""},
      {"own pawn beside", "4k3/8/8/3PP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", ""},
      {"target occupied", "4k3/8/3n4/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", "d6"},
      {"wrong rank", "4k3/8/3pP3/8/8/8/8/4K3 w - d7 0 1", "e6", "d7", ""},
  };
  for (const auto& c : cases) {
    GenerateLegalMoves(fen(c.fen));
    const bool expected = *c.taken != '\0';
    // Where no capture is expected, this looks for the move with extra 0 and the loop below tries
    // 1 to 64, so the move must be missing in every form.
    EXPECT_EQ(listed(c.from, c.to, expected ? sq(c.taken) : 0), expected) << c.name;
    if (!expected) {
      for (int extra = 1; extra <= 64; ++extra) EXPECT_FALSE(listed(c.from, c.to, extra)) << c.name;
    }
  }
}

TEST(RulesUnit, PawnMovesAndPromotions) {
  GenerateLegalMoves(fen("7k/4P3/8/8/8/8/8/K7 w - - 0 1"));
  EXPECT_TRUE(listed("e7", "e8"));
  EXPECT_EQ(RuleMoveCount, 4);  // one promotion entry and three king moves

  // Promoting captures carry the square of the rook taken, while the king on e8 stops the straight
  // step. The a2 pawn has both steps free.
  GenerateLegalMoves(fen("3rkr2/4P3/8/8/8/8/P7/K7 w - - 0 1"));
  EXPECT_TRUE(listed("e7", "d8", sq("d8")));
  EXPECT_TRUE(listed("e7", "f8", sq("f8")));
  EXPECT_FALSE(listed("e7", "e8"));
  EXPECT_TRUE(listed("a2", "a3"));
  EXPECT_TRUE(listed("a2", "a4"));

  GenerateLegalMoves(fen("4k3/8/8/8/8/n7/P7/K7 w - - 0 1"));  // blocked pawn
  EXPECT_FALSE(listed("a2", "a3"));
  EXPECT_FALSE(listed("a2", "a4"));
  GenerateLegalMoves(fen("4k3/8/8/8/n7/8/P7/K7 w - - 0 1"));  // second step blocked
  EXPECT_TRUE(listed("a2", "a3"));
  EXPECT_FALSE(listed("a2", "a4"));
}

TEST(RulesUnit, FiltersAndStoredBoards) {
  const TBoardPos pos = fen("4k3/4P3/8/8/8/8/8/R3K2R w KQ - 0 1");
  // The filters are piece letter, from and to; an empty name lets every square pass. The last
  // argument asks for the board after each move, stored in RuleBoards under the index of the move.
  GenerateLegalMoves(pos, 'R', "", "", true);
  EXPECT_EQ(RuleMoveCount, 10 + 9);  // a1 rook: 3 along rank 1 and 7 up; h1: 2 and 7
  GenerateLegalMoves(pos, 'R', "a1", "");
  EXPECT_EQ(RuleMoveCount, 9);
  GenerateLegalMoves(pos, 'R', "", "a5");
  EXPECT_EQ(RuleMoveCount, 1);
  EXPECT_TRUE(listed("a1", "a5"));
  // From e1 the king can reach g1 only by castling, so the stored board must show the rook on f1
  // as well.
  GenerateLegalMoves(pos, 'K', "", "g1", true);
  EXPECT_EQ(RuleMoveCount, 1);
  EXPECT_EQ(RuleBoards[1], ParseBoardText("4k3/4P3/8/8/8/8/8/R4RK1"));

  // A promoting pawn still stands as a pawn on the last rank of the stored board.
  GenerateLegalMoves(pos, 'P', "", "", true);
  // A filter that finds nothing leaves a plain 0, never -1 or -2, since other pieces may still
  // have moves.
  ASSERT_EQ(RuleMoveCount, 0);  // e8 is taken by the king
  const TBoardPos free = fen("7k/4P3/8/8/8/8/8/K7 w - - 0 1");
  GenerateLegalMoves(free, 'P', "", "", true);
  ASSERT_EQ(RuleMoveCount, 1);
  EXPECT_EQ(RuleBoards[1], ParseBoardText("4P2k/8/8/8/8/8/8/K7"));

  // A filtered generation leaves check and mate unjudged.
  GenerateLegalMoves(fen("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 0 1"));
  // The mate sets the flag to 1. The next board has no check, so a flag that is still 1 shows that
  // the filtered call did not touch it: RuleInCheck may be relied on only after an unfiltered
  // call.
  ASSERT_EQ(RuleInCheck, 1);
  GenerateLegalMoves(fen("4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1"), 'R');
  EXPECT_EQ(RuleInCheck, 1);
  EXPECT_EQ(RuleMoveCount, 19);
}

TEST(RulesUnit, OddHostPositionsStayInsideTheLists) {
  // No king of the side to move: moves are listed, nothing is in check.
  GenerateLegalMoves(fen("4k3/8/8/8/8/8/8/R7 w - - 0 1"));
  // Seven squares up the a-file and seven along the first rank.
  EXPECT_EQ(RuleMoveCount, 14);
  EXPECT_EQ(RuleInCheck, 0);
  EXPECT_EQ(RuleCheckSquare, 0);
  // The king found by an earlier generation is not used for a board without one.
  GenerateLegalMoves(fen("4k3/8/8/8/8/8/8/r3K3 w - - 0 1"));
  // The call before found a king on e1 in check from a1. Had its square been kept, this board
  // would report a check too. With no king the count stays 0 instead of turning into mate or
  // stalemate.
  GenerateLegalMoves(fen("4k3/8/8/8/8/8/8/r7 w - - 0 1"));
  EXPECT_EQ(RuleMoveCount, 0);
  EXPECT_EQ(RuleInCheck, 0);
  EXPECT_EQ(RuleCheckSquare, 0);

  // Many queens and no king: every move is listed, none is tested against a king.
  GenerateLegalMoves(fen("Q1QQQQQQ/2Q4Q/1Q5Q/1Q5Q/1Q5Q/Q6Q/Q4QQQ/QQQQQ3 w - - 0 1"), ' ', "", "", true);
  // More moves than a legal position can offer. As entries start at 1, both lists need room for at
  // least 267.
  EXPECT_EQ(RuleMoveCount, 266);
  EXPECT_EQ(RuleBoards[266].size(), 64u);

  // A foreign letter counts as white: it never moves, blocks lines and can be taken by Black.
  GenerateLegalMoves(fen("4k3/8/8/8/8/8/8/R2?K3 w - - 0 1"));
  EXPECT_FALSE(listed("d1", "d2"));
  EXPECT_FALSE(listed("a1", "e1"));
  EXPECT_TRUE(listed("a1", "c1"));
  EXPECT_FALSE(listed("a1", "d1"));
  GenerateLegalMoves(fen("3qk3/8/8/8/8/8/8/3?K3 b - - 0 1"));
  EXPECT_TRUE(listed("d8", "d1", sq("d1")));
}

TEST(RulesUnit, AttackTestsOnTheMailbox) {
  // The attack tests take nothing but a mailbox index and read the board left by this call, so
  // generation has to come first.
  GenerateLegalMoves(fen("4k3/8/8/3p4/8/2N5/8/R3K3 w - - 0 1"));
  const struct {
    const char* square;
    bool by_white, by_black;
  } cases[] = {
      {"a8", true, false},   // rook along the file
      {"e4", true, true},    // knight c3; black pawn d5 takes towards e4
      {"c4", false, true},
      {"d4", false, false},  // a pawn does not attack straight ahead
      {"d5", true, false},   // knight c3
      {"e2", true, false},   // king
      {"d8", false, true},   // king e8
      {"h1", false, false},  // the white king blocks the rook, which does not count anyway
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AttackedByWhite(NameToMailbox(c.square)), c.by_white) << c.square;
    EXPECT_EQ(AttackedByBlack(NameToMailbox(c.square)), c.by_black) << c.square;
  }
  // Both indices lie outside 22 to 99, where the board's squares are, and must simply answer no. 0
  // is also what NameToMailbox gives for an unknown name.
  EXPECT_FALSE(AttackedByWhite(0));
  EXPECT_FALSE(AttackedByBlack(121));
}

TEST(RulesUnit, SetupCheck) {
  const std::string start = ParseBoardText(StartBoardText);
  const auto board = [](const char* fen_board) { return ParseBoardText(fen_board); };
  // Each piece beyond the starting number needs a missing pawn of its colour. Nine queens are
  // eight extra with eight pawns gone, which just fits; a tenth does not. Two queens beside eight
  // pawns fail, three rooks beside seven pass. Pawns on a last rank are not refused. The high byte
  // literal is split because \xe4 followed directly by 7 would be read as one longer escape.
  const struct {
    const char* name;
    std::string board;
    bool legal;
  } cases[] = {
      {"start", start, true},
      {"nine queens, no pawn", board("QQQQQQQQ/Q7/8/8/8/8/8/k6K"), true},
      {"ten queens", board("QQQQQQQQ/QQ6/8/8/8/8/8/k6K"), false},
      {"two queens and eight pawns", board("4k3/8/8/8/8/8/PPPPPPPP/QQ2K3"), false},
      {"three rooks and seven pawns", board("4k3/8/8/8/8/8/PPPPPPP1/RRR1K3"), true},
      {"nine pawns", board("4k3/8/8/8/8/P7/PPPPPPPP/4K3"), false},
      {"black surplus", board("qqq1k3/8/8/8/8/8/pppppppp/4K3"), false},
      {"kings side by side", board("8/8/8/4k3/4K3/8/8/8"), false},
      {"kings diagonal", board("8/8/8/5k2/4K3/8/8/8"), false},
      {"kings apart", board("8/8/8/6k1/4K3/8/8/8"), true},
      {"no black king", board("8/8/8/8/4K3/8/8/8"), false},
      {"two white kings", board("4k3/8/8/8/4K3/8/8/K7"), false},
      {"question mark", board("4k3/8/8/8/4K3/8/8/?7"), false},
      {"foreign letter", board("4k3/8/8/8/4K3/8/8/x7"), false},
      {"high byte", board("4k3/8/8/8/4K3/8/8/\xe4" "7"), false},
      {"white pawn on a8", board("P3k3/8/8/8/4K3/8/8/8"), true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsLegalSetup(c.board), c.legal) << c.name;
}

TEST(RulesUnit, KingsAndMailboxIndices) {
  // The mailbox has rows of ten, two wider than the board: index = 22 + 10 * row + column. Square
  // 61, e1, lies in row 7, column 4, which gives 96.
  EXPECT_EQ(SquareToMailbox(1), 22);
  EXPECT_EQ(SquareToMailbox(8), 29);
  EXPECT_EQ(SquareToMailbox(57), 92);
  EXPECT_EQ(SquareToMailbox(61), 96);
  EXPECT_EQ(SquareToMailbox(64), 99);
  for (int square = 1; square <= 64; ++square)
    EXPECT_EQ(NameToMailbox(SquareToName(square)), SquareToMailbox(square)) << square;
  EXPECT_EQ(NameToMailbox("i1"), 0);

  // 96 is e1 and 86 is e2. The first king directly below the second gives w, the reverse b; kings
  // side by side or two ranks apart give a blank.
  EXPECT_EQ(KingsSide(96, 86), 'w');
  EXPECT_EQ(KingsSide(86, 96), 'b');
  EXPECT_EQ(KingsSide(95, 96), ' ');
  EXPECT_EQ(KingsSide(96, 76), ' ');
  // In rows of ten the eight neighbours differ by 1, 9, 10 or 11. The two spare columns keep board
  // edges apart: h8 is 29 and a7 is 32, so they do not count as neighbours.
  for (int d : {1, 9, 10, 11}) {
    EXPECT_TRUE(KingsAdjacent(55, 55 + d));
    EXPECT_TRUE(KingsAdjacent(55 + d, 55));
  }
  EXPECT_FALSE(KingsAdjacent(55, 57));
  EXPECT_FALSE(KingsAdjacent(55, 55));
}

}  // namespace
