/*
 * Converts positions and clock times between text and structures, and compares positions. Boards
 * are 64 letters from a8 to h1 with '.' for an empty square; ParseBoardText brings the accepted
 * spellings into that form and the other parsers build on it. FormatPosItem and ParsePosItem form
 * a pair that shares one fixed column layout. Text that cannot be read mostly gives an empty
 * position or zeros instead of an error.
 */
#include "var/positions.h"

#include <vector>

#include "thread/text_util.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char square_letter(std::string_view board, int square) {
  // Square 0 wraps round to a huge index and fails the size test like any square past the end, so
  // a short board reads as empty there.
  const auto i = static_cast<std::size_t>(square - 1);
  return i < board.size() ? board[i] : '.';
}

// The board field of a FEN line: '/' between ranks, digits 1-8 for runs of empty squares.
void read_fen_board(std::string_view text, std::string& board) {
  // The board arrives filled with '.', so a digit only moves the square on. In "8/4P3" the 8 leads
  // to square 9, the 4 to 13, and the pawn lands there, on e7. The slash moves nothing, and the
  // loop bound keeps writes within 64 squares.
  int square = 1;
  for (std::size_t i = 0; i < text.size() && square <= 64; ++i) {
    const char c = text[i];
    if (c == '/') continue;
    if (c >= '1' && c <= '8') {
      square += c - '0';
    } else {
      board[static_cast<std::size_t>(square - 1)] = c;
      ++square;
    }
  }
}

// Run-length text: counts of one or two digits (never beginning with '0'); ' ', '+', '-' are
// separators that some hosts put between ranks.
void read_run_length_board(std::string_view text, std::string& board) {
  int square = 1;
  for (std::size_t i = 0; i < text.size() && square <= 64; ++i) {
    const char c = text[i];
    if (c == ' ' || c == '+' || c == '-') continue;
    if (c >= '1' && c <= '9') {
      int count = c - '0';
      // Two digits in a row are one number, so "32" skips 32 squares and "11" means eleven, not
      // one and one. The increment consumes the second digit.
      if (i + 1 < text.size() && is_digit(text[i + 1])) count = count * 10 + (text[++i] - '0');
      square += count;
    } else {
      board[static_cast<std::size_t>(square - 1)] = c;
      ++square;
    }
  }
}

// Right-aligned in three characters; a longer number keeps its last three.
std::string three_wide(std::int32_t value) {
  std::string text = IntToText(value);
  if (text.size() > 3) return text.substr(text.size() - 3);
  return std::string(3 - text.size(), ' ') + text;
}

// Each blank ends a field, so two blanks in a row give an empty field between them, and an empty
// text gives one empty field.
std::vector<std::string_view> split_at_blanks(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = text.find(' ', start);
    if (blank == std::string_view::npos) {
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, blank - start));
    start = blank + 1;
  }
}

}  // namespace

std::string ParseBoardText(std::string_view text) {
  // A full board text is recognised by its length together with a '.'. Without a dot, 64 letters
  // go through the run-length reader, which copies them one by one. A text with dots but another
  // length and no slash matches no form and gives an empty board.
  if (text.size() == 64 && text.find('.') != std::string_view::npos) return std::string(text);
  std::string board(64, '.');
  if (text.find('/') != std::string_view::npos)
    read_fen_board(text, board);
  else if (text.find('.') == std::string_view::npos)
    read_run_length_board(text, board);
  return board;
}

std::string FormatBoardText(std::string_view board) {
  std::string text;
  // The count runs on across ranks, unlike in FormatFenText: the starting position has a single
  // "32" between the two sides.
  int empty = 0;
  for (int square = 1; square <= 64; ++square) {
    const char c = square_letter(board, square);
    if (c == '.') {
      ++empty;
      continue;
    }
    if (empty > 0) text += IntToText(empty);
    empty = 0;
    text += c;
  }
  // An empty board is written as an empty text, which ParseBoardText reads back as an empty board.
  if (empty > 0 && empty < 64) text += IntToText(empty);
  return text;
}

std::string FormatBoardText(const TBoardPos& pos) { return FormatBoardText(std::string_view(pos.Board)); }

std::string BoardToText(const std::string& board) { return board; }

TBoardPos EmptyPos() { return TBoardPos{}; }

TBoardPos ParsePos(std::string_view text) {
  TBoardPos pos;
  // Blanks are trimmed first, because a full board text is recognised by its exact length. The
  // result is always 64 long, which the unchecked index below relies on.
  pos.Board = ParseBoardText(TrimBlanks(text));
  const auto at = [&](int file, int rank) { return pos.Board[SquareOf(file, rank) - 1]; };
  // The text carries no castling rights, so they are taken from the pieces: a king on e1 with a
  // rook on h1 but none on a1 gives only WhiteOO.
  if (at(5, 1) == 'K') {
    pos.WhiteOOO = at(1, 1) == 'R';
    pos.WhiteOO = at(8, 1) == 'R';
  }
  if (at(5, 8) == 'k') {
    pos.BlackOOO = at(1, 8) == 'r';
    pos.BlackOO = at(8, 8) == 'r';
  }
  return pos;
}

TBoardPos ParseFenText(std::string_view text) {
  TBoardPos pos;
  const std::vector<std::string_view> fields = split_at_blanks(text);
  // Exactly six fields are required, so a doubled or trailing blank makes the count seven and
  // gives the empty position.
  if (fields.size() != 6) return pos;
  pos.Board = ParseBoardText(fields[0]);
  if (!fields[1].empty()) pos.Side = AsciiLower(fields[1][0]);
  for (char c : fields[2]) {
    if (c == 'K') pos.WhiteOO = 1;
    if (c == 'Q') pos.WhiteOOO = 1;
    if (c == 'k') pos.BlackOO = 1;
    if (c == 'q') pos.BlackOOO = 1;
  }
  // Only a two-letter field counts as a square; the usual "-" leaves EpSquare as it was.
  if (fields[3].size() == 2) pos.EpSquare = AsciiLowerText(fields[3]);
  return pos;
}

std::string FormatFenText(const TBoardPos& pos) {
  std::string text;
  for (int rank = 8; rank >= 1; --rank) {
    // The count starts again on each rank, as FEN requires, so no number exceeds 8.
    int empty = 0;
    for (int file = 1; file <= 8; ++file) {
      const char c = square_letter(pos.Board, SquareOf(file, rank));
      if (c == '.') {
        ++empty;
        continue;
      }
      if (empty > 0) text += IntToText(empty);
      empty = 0;
      text += c;
    }
    if (empty > 0) text += IntToText(empty);
    if (rank > 1) text += '/';
  }
  std::string castling;
  if (pos.WhiteOO) castling += 'K';
  if (pos.WhiteOOO) castling += 'Q';
  if (pos.BlackOO) castling += 'k';
  if (pos.BlackOOO) castling += 'q';
  if (castling.empty()) castling += '-';
  for (const std::string& field : {std::string(1, pos.Side), castling,
                                   pos.EpSquare.empty() ? std::string("-") : pos.EpSquare,
                                   IntToText(pos.HalfMoves), IntToText(pos.MoveNumber)}) {
    text += ' ';
    text += field;
  }
  return text;
}

// After the underscore the columns are fixed, counted from 0: side at 0, castling at 1 to 4, en
// passant square at 5 and 6, half moves at 7 to 9, move number at 10 to 12. ParsePosItem reads by
// these offsets, so both must change together.
std::string FormatPosItem(const TBoardPos& pos) {
  std::string item = FormatBoardText(pos) + '_';
  item += pos.Side;
  item += pos.WhiteOO ? 'K' : 'n';
  item += pos.WhiteOOO ? 'Q' : 'n';
  item += pos.BlackOO ? 'k' : 'n';
  item += pos.BlackOOO ? 'q' : 'n';
  // Padding keeps two columns even without a square; otherwise the numbers behind would shift.
  item += (pos.EpSquare + "  ").substr(0, 2);
  item += three_wide(pos.HalfMoves) + three_wide(pos.MoveNumber);
  return item;
}

// A tail shorter than FormatPosItem writes keeps the empty position's values for what is missing.
TBoardPos ParsePosItem(std::string_view text) {
  TBoardPos pos;
  const std::size_t underscore = text.find('_');
  if (underscore == std::string_view::npos) return pos;
  pos.Board = ParseBoardText(text.substr(0, underscore));
  const std::string_view tail = text.substr(underscore + 1);
  // Reading past the end gives a blank, so the single-letter tests need no length check.
  const auto at = [&](std::size_t i) { return i < tail.size() ? tail[i] : ' '; };
  if (!tail.empty()) pos.Side = tail[0];
  pos.WhiteOO = at(1) == 'K';
  pos.WhiteOOO = at(2) == 'Q';
  pos.BlackOO = at(3) == 'k';
  pos.BlackOOO = at(4) == 'q';
  // A letter other than a blank at 5 also proves that the tail reaches that far, so substr cannot
  // throw. The size tests below do the same for the numbers.
  if (at(5) != ' ') pos.EpSquare = tail.substr(5, 2);
  if (tail.size() > 7) pos.HalfMoves = StrToIntOr0(tail.substr(7, 3));
  if (tail.size() > 10) pos.MoveNumber = StrToIntOr0(tail.substr(10, 3));
  return pos;
}

TClockTime ParseClock(std::string_view text) {
  // Positions of the first and the second ':', counted from 1; 0 when absent.
  const std::size_t first = text.find(':');
  const std::size_t p1 = first == std::string_view::npos ? 0 : first + 1;
  const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
  const std::size_t p2 = second == std::string_view::npos ? 0 : second + 1;
  const auto byte = [](std::string_view part) { return static_cast<std::uint8_t>(StrToIntOr0(part)); };
  TClockTime time;
  // For "1:05:30" p1 is 2 and p2 is 5: hours take the one character before the first colon,
  // minutes the two from index 2, seconds all from index 5. Without a colon both are 0 and the
  // whole text is read as seconds.
  time.Hours = p1 > 0 ? byte(text.substr(0, p1 - 1)) : 0;
  time.Minutes = p2 > p1 && p1 > 0 ? byte(text.substr(p1, p2 - p1 - 1)) : 0;
  time.Seconds = byte(text.substr(p2));
  return time;
}

std::string FormatClock(const TClockTime& time) {
  return IntToText(time.Hours) + ':' + IntToTextPadded(time.Minutes, 2) + ':' +
         IntToTextPadded(time.Seconds, 2);
}

char PieceAt(const TBoardPos& pos, char file, int rank) {
  // Off the board and empty both give a blank, so callers cannot tell them apart by the result.
  if (file < 'a' || file > 'h' || rank < 1 || rank > 8) return ' ';
  const char c = square_letter(pos.Board, SquareOf(file - 'a' + 1, rank));
  return c == '.' ? ' ' : c;
}

bool SameBoard(const TBoardPos& a, const TBoardPos& b) { return a.Board == b.Board; }

bool SameBoardAndSide(const TBoardPos& a, const TBoardPos& b) {
  return SameBoard(a, b) && a.Side == b.Side;
}

// Compares board, side and castling rights; the en passant square and the move counters do not
// count.
bool SamePosition(const TBoardPos& a, const TBoardPos& b) {
  return SameBoardAndSide(a, b) && a.WhiteOO == b.WhiteOO && a.WhiteOOO == b.WhiteOOO &&
         a.BlackOO == b.BlackOO && a.BlackOOO == b.BlackOOO;
}

bool BoardEqualsText(std::string_view text, const TBoardPos& pos) { return text == pos.Board; }

bool BoardEqualsTextTurned(std::string_view text, const TBoardPos& pos) {
  if (text.size() != 64 || pos.Board.size() != 64) return false;
  for (std::size_t i = 0; i < 64; ++i)
    if (text[63 - i] != pos.Board[i]) return false;
  return true;
}

bool SetupAvailableFor(std::int32_t host_kind, bool start_setup_registered,
                       bool stop_setup_wtm_registered, bool stop_setup_btm_registered) {
  // Host kind 0 needs none of the three registrations; every other kind needs all of them.
  return host_kind == 0 ||
         (start_setup_registered && stop_setup_wtm_registered && stop_setup_btm_registered);
}
