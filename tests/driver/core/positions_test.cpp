/*
 * Holds the text forms of a chess position against one another: run-length board text, FEN and the
 * position item with its fixed-width tail. position_of turns the FEN of a table entry into a
 * TBoardPos, and the formatters and the other parsers must agree with it. Further tests feed the
 * parsers short, overlong or malformed text and pin down which defaults come back. The rest covers
 * clock texts, comparisons, the empty position and the setup predicate. The tests share constant
 * tables alone, so their order does not matter.
 */
#include "var/positions.h"

#include <gtest/gtest.h>

namespace {

// Index 0 is a8 and index 63 is h1, so Black's pieces, in lower case, come first.
const std::string start_board = "rnbqkbnrpppppppp" + std::string(32, '.') + "PPPPPPPPRNBQKBNR";

// One position in all its text forms.
struct PositionTexts {
  const char* name;
  // Ranks follow one another without a separator, so a run of empty squares may cross ranks, and
  // trailing empty squares are left out. In 4k58K the k stands on index 4, the 58 empty squares
  // fill 5 to 62 and K lands on 63.
  const char* run_length;
  const char* fen;
  // After the underscore come the side, four castling places with n for a missing right, two
  // places for the en-passant square and three for each counter, padded with blanks on the left.
  const char* item;
};
// Other tests pick entries by index: 0 must stay the start position and 1 the position after 1.e4.
const PositionTexts positions[] = {
    {"start", "rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR",
     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
     "rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR_wKQkq    0  1"},
    {"1.e4", "rnbqkbnrpppppppp20P11PPPP1PPPRNBQKBNR",
     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
     "rnbqkbnrpppppppp20P11PPPP1PPPRNBQKBNR_bKQkqe3  0  1"},
    {"1.e4 e5 2.Nf3", "rnbqkbnrpppp1ppp12p7P8N2PPPP1PPPRNBQKB1R",
     "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2",
     "rnbqkbnrpppp1ppp12p7P8N2PPPP1PPPRNBQKB1R_bKQkq    1  2"},
    {"empty", "", "8/8/8/8/8/8/8/8 w - - 0 1", "_wnnnn    0  1"},
    {"kings only", "4k58K", "4k3/8/8/8/8/8/8/7K w - - 0 1", "4k58K_wnnnn    0  1"},
};

// The position as the FEN gives it, with the counters the FEN reader skips.
TBoardPos position_of(const PositionTexts& p) {
  TBoardPos pos = ParseFenText(p.fen);
  const std::string fen = p.fen;
  // The inner search finds the last blank, the outer one the blank before it, which precedes the
  // half-move counter. stoi then stops at the next blank, so "1 2" yields 1.
  const std::size_t counters = fen.rfind(' ', fen.rfind(' ') - 1);
  pos.HalfMoves = std::stoi(fen.substr(counters + 1));
  pos.MoveNumber = std::stoi(fen.substr(fen.rfind(' ') + 1));
  return pos;
}

TEST(PositionTexts, EveryFormOfTheSamePositionAgrees) {
  for (const PositionTexts& p : positions) {
    SCOPED_TRACE(p.name);
    const TBoardPos pos = position_of(p);
    EXPECT_EQ(FormatBoardText(pos), p.run_length);
    EXPECT_EQ(FormatFenText(pos), p.fen);
    EXPECT_EQ(FormatPosItem(pos), p.item);
    EXPECT_EQ(ParseBoardText(p.run_length), pos.Board);

    // SamePosition ignores the en-passant square and the counters, so these three are compared on
    // their own.
    const TBoardPos back = ParsePosItem(p.item);
    EXPECT_TRUE(SamePosition(back, pos));
    EXPECT_EQ(back.EpSquare, pos.EpSquare);
    EXPECT_EQ(back.HalfMoves, pos.HalfMoves);
    EXPECT_EQ(back.MoveNumber, pos.MoveNumber);
  }
}

// Whatever the input, the board comes back with 64 squares: missing ones become dots and surplus
// ones are dropped. In k99K the run fills the 63 squares left and the K falls off the end. In 9/K
// the 9 takes one square like a piece, and the slash does not move on to the next rank, so K
// follows on index 1.
TEST(PositionTexts, ParseBoardTextReadsEachOfTheThreeForms) {
  const std::string after_e4 = ParseFenText(positions[1].fen).Board;
  // The question mark is no piece, which shows that a full board text is not filtered.
  std::string odd = std::string(63, '.') + "?";
  const struct {
    const char* name;
    std::string text;
    std::string board;
  } cases[] = {
      {"whole FEN line, tail unread", positions[1].fen, after_e4},
      {"blanks between ranks", "rnbqkbnr pppppppp 32 PPPPPPPP RNBQKBNR", start_board},
      {"plus and minus", "rnbqkbnr-pppppppp+32PPPPPPPPRNBQKBNR", start_board},
      {"64 characters with a dot, taken as they are", odd, odd},
      {"63 characters with a dot", std::string(62, '.') + "K", std::string(64, '.')},
      {"empty text", "", std::string(64, '.')},
      {"short run-length text", "K", "K" + std::string(63, '.')},
      {"a count past the board", "k99K", "k" + std::string(63, '.')},
      {"longer than the board", "rnbqkbnrpppppppp32PPPPPPPPRNBQKBNRQQQ", start_board},
      {"a leading zero is a letter", "0K", "0K" + std::string(62, '.')},
      {"FEN digit nine is a letter", "9/K", "9K" + std::string(62, '.')},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseBoardText(c.text), c.board) << c.name;
}

// Board text carries no rights, so each one is derived from a king and the matching rook on their
// home squares. Without the king on e1 both white rights go; without the rook on a8 only Black's
// queen side goes. Side and en-passant square keep their defaults.
TEST(PositionTexts, ParsePosInfersCastlingFromKingsAndRooksAtHome) {
  const struct {
    const char* text;
    std::uint8_t white_oo, white_ooo, black_oo, black_ooo;
  } cases[] = {
      {"rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR", 1, 1, 1, 1},
      {"rnbqkbnrpppppppp32PPPPPPPPRNBQKBN1", 0, 1, 1, 1},
      {"rnbqkbnrpppppppp32PPPPPPPPRNBQ1KNR", 0, 0, 1, 1},
      {"1nbqkbnrpppppppp32PPPPPPPPRNBQKBNR", 1, 1, 1, 0},
      {" \t rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR\r\n", 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    const TBoardPos pos = ParsePos(c.text);
    EXPECT_EQ(pos.WhiteOO, c.white_oo) << c.text;
    EXPECT_EQ(pos.WhiteOOO, c.white_ooo) << c.text;
    EXPECT_EQ(pos.BlackOO, c.black_oo) << c.text;
    EXPECT_EQ(pos.BlackOOO, c.black_ooo) << c.text;
    EXPECT_EQ(pos.Side, 'w');
    EXPECT_TRUE(pos.EpSquare.empty());
  }
}

TEST(PositionTexts, ParseFenTextTakesFieldsAsWritten) {
  // The counters 5 and 40 are not read and the defaults 0 and 1 stay, which is why position_of
  // fetches them itself.
  const TBoardPos counters = ParseFenText("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 5 40");
  EXPECT_EQ(counters.HalfMoves, 0);
  EXPECT_EQ(counters.MoveNumber, 1);

  // Rights are copied even though neither king is at home, so code that castles must look at the
  // board as well. Side and square are accepted in upper case and stored in lower case.
  const TBoardPos away = ParseFenText("8/8/8/3k4/8/3K4/8/8 B KQkq E3 0 1");
  EXPECT_EQ(away.WhiteOO + away.WhiteOOO + away.BlackOO + away.BlackOOO, 4);
  EXPECT_EQ(away.EpSquare, "e3");
  EXPECT_EQ(away.Side, 'b');

  // A blank after the last field, missing counters or an empty text reject the whole FEN: even a
  // readable board part is not kept.
  for (const char* wrong : {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 ",
                            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", ""}) {
    const TBoardPos pos = ParseFenText(wrong);
    EXPECT_EQ(pos.Board, std::string(64, '.')) << '"' << wrong << '"';
    EXPECT_EQ(pos.WhiteOO, 0);
  }

  // The second blank makes the side field empty. That alone does not reject the text: the board is
  // read and White is to move.
  const TBoardPos no_side = ParseFenText("4k3/8/8/8/8/8/8/4K3  - - 0 1");
  EXPECT_EQ(no_side.Board[4], 'k');
  EXPECT_EQ(no_side.Side, 'w');
}

TEST(PositionTexts, PositionItemKeepsThreeDigitsOfEachCounter) {
  TBoardPos pos = ParsePos(positions[0].run_length);
  pos.HalfMoves = 12;
  pos.MoveNumber = 1234;
  const std::string item = FormatPosItem(pos);
  // Two blanks stand for no en-passant square, then " 12" and the last three digits of 1234. The
  // thousands are lost, so reading the item back gives 234.
  EXPECT_EQ(item, "rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR_wKQkq   12234");
  const TBoardPos back = ParsePosItem(item);
  EXPECT_EQ(back.HalfMoves, 12);
  EXPECT_EQ(back.MoveNumber, 234);
}

TEST(PositionTexts, ParsePosItemOfStrangeTextsReadsNothingBeyondThem) {
  // Without an underscore there is no board part, even if the text would be a valid board by
  // itself.
  EXPECT_EQ(ParsePosItem("rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR").Board, std::string(64, '.'));
  // The tail ends after the first castling place: the places that are there count, the others give
  // no right, no en-passant square and the default move number.
  const TBoardPos short_tail = ParsePosItem("4k58K_bK");
  EXPECT_EQ(short_tail.Board[4], 'k');
  EXPECT_EQ(short_tail.Side, 'b');
  EXPECT_EQ(short_tail.WhiteOO, 1);
  EXPECT_EQ(short_tail.WhiteOOO, 0);
  EXPECT_TRUE(short_tail.EpSquare.empty());
  EXPECT_EQ(short_tail.MoveNumber, 1);
  // Only one of the two places for the square is present, and it is stored as it stands, so
  // EpSquare may hold half a name.
  const TBoardPos cut_ep = ParsePosItem("_wnnnne");
  EXPECT_EQ(cut_ep.EpSquare, "e");
  EXPECT_EQ(ParsePosItem("_").Side, 'w');
}

TEST(PositionTexts, ClockTexts) {
  // Minutes and seconds have two places; 100 and 255 do not fit and show as asterisks.
  const struct {
    TClockTime time;
    const char* text;
  } formats[] = {
      {{1, 5, 7}, "1:05:07"}, {{0, 0, 0}, "0:00:00"}, {{12, 59, 9}, "12:59:09"}, {{0, 100, 255}, "0:**:**"},
  };
  for (const auto& c : formats) EXPECT_EQ(FormatClock(c.time), c.text);

  // A lone number is seconds, while with one colon only the number before it counts, as hours. 300
  // seconds wrap at 256 to 44, and a part that is no number, such as "4:5" after the second colon,
  // gives 0.
  const struct {
    const char* text;
    TClockTime time;
  } parses[] = {
      {"1:05:07", {1, 5, 7}}, {"0:00:00", {0, 0, 0}}, {"1:30", {1, 0, 0}},
      {"45", {0, 0, 45}},     {"", {0, 0, 0}},        {"1:2:300", {1, 2, 44}},
      {"a:b:c", {0, 0, 0}},   {"::", {0, 0, 0}},      {"2:3:4:5", {2, 3, 0}},
  };
  for (const auto& c : parses) EXPECT_EQ(ParseClock(c.text), c.time) << c.text;
}

TEST(PositionTexts, ComparisonsLookOnlyAtWhatTheyName) {
  const TBoardPos start = ParsePos(positions[0].run_length);
  // The changes to this copy pile up, so the order of the steps matters: each comparison must
  // overlook the fields changed so far until the one it does look at changes.
  TBoardPos other = start;
  other.EpSquare = "e3";
  other.HalfMoves = 7;
  other.MoveNumber = 9;
  EXPECT_TRUE(SamePosition(start, other));
  other.WhiteOO = 0;
  EXPECT_FALSE(SamePosition(start, other));
  EXPECT_TRUE(SameBoardAndSide(start, other));
  other.Side = 'b';
  EXPECT_FALSE(SameBoardAndSide(start, other));
  EXPECT_TRUE(SameBoard(start, other));

  // Reversing the text turns the board by 180 degrees: index i goes to 63 - i, a8 to h1. The start
  // position is not symmetric under this, since d8 holds a queen and the square it meets, e1, a
  // king.
  std::string turned = start_board;
  std::reverse(turned.begin(), turned.end());
  EXPECT_TRUE(BoardEqualsTextTurned(turned, start));
  EXPECT_FALSE(BoardEqualsTextTurned(start_board, start));
  EXPECT_FALSE(BoardEqualsTextTurned(turned.substr(1), start));
  EXPECT_TRUE(BoardEqualsText(start_board, start));
  EXPECT_FALSE(BoardEqualsText(start_board.substr(0, 63), start));
  EXPECT_EQ(BoardToText(start.Board), start_board);

  EXPECT_EQ(PieceAt(start, 'e', 1), 'K');
  EXPECT_EQ(PieceAt(start, 'd', 8), 'q');
  // A blank stands for an empty square as well as for a square off the board, so callers cannot
  // tell the two apart.
  EXPECT_EQ(PieceAt(start, 'e', 4), ' ');
  EXPECT_EQ(PieceAt(start, 'i', 1), ' ');
  EXPECT_EQ(PieceAt(start, 'a', 9), ' ');
}

TEST(PositionTexts, EmptyPosition) {
  const TBoardPos empty = EmptyPos();
  EXPECT_EQ(empty.Board, std::string(64, '.'));
  EXPECT_EQ(empty.WhiteOO + empty.WhiteOOO + empty.BlackOO + empty.BlackOOO, 0);
  EXPECT_TRUE(empty.EpSquare.empty());
  EXPECT_EQ(empty.HalfMoves, 0);
  EXPECT_EQ(empty.MoveNumber, 1);
  EXPECT_EQ(empty.Side, 'w');
  // With no piece after them, the 64 empty squares are not written as a run.
  EXPECT_EQ(FormatBoardText(empty), "");
}

TEST(PositionTexts, SetupIsAvailableForKindZeroOrAllThreeSetupCallbacks) {
  // Kind 0 needs none of the flags; for another kind a single false one, first or last, is enough
  // to refuse.
  EXPECT_TRUE(SetupAvailableFor(0, false, false, false));
  EXPECT_TRUE(SetupAvailableFor(3, true, true, true));
  EXPECT_FALSE(SetupAvailableFor(3, true, true, false));
  EXPECT_FALSE(SetupAvailableFor(1, false, true, true));
}

}  // namespace
