/*
 * Turns moves into text and back, finds a move by comparing two boards, and plays a move on a
 * position. ParseMove and DetectMove clear the record first and fill the same three parts, which
 * FormatMove, FormatTakeback and ApplyMove then read. A castling is carried by the king's step
 * alone; the rook's squares come from one table. Boards hold 64 letters from a8 to h1, so square n
 * sits at index n - 1, and '.' is an empty square.
 */
#include "thread/notation.h"

#include "thread/text_util.h"

namespace {

// The four castlings by the king's two squares, with the rook's two squares.
struct Castling {
  std::string_view king_from, king_to, rook_from, rook_to;
};
constexpr Castling castlings[] = {
    {"Ke1", "Kg1", "Rh1", "Rf1"},
    {"Ke1", "Kc1", "Ra1", "Rd1"},
    {"ke8", "kg8", "rh8", "rf8"},
    {"ke8", "kc8", "ra8", "rd8"},
};

const Castling* castling_of(const TBoardMove& move) {
  for (const Castling& c : castlings)
    if (move.From == c.king_from && move.To == c.king_to) return &c;
  return nullptr;
}

bool is_pawn(char c) { return c == 'P' || c == 'p'; }
// Also true for '.' and a blank, which have no lower-case form, so it tells colours apart only
// once a piece is known to be there.
bool is_white_letter(char c) { return c == AsciiUpper(c); }
char letter(std::string_view part) { return part.empty() ? ' ' : part[0]; }
std::string_view square_of(std::string_view part) { return part.size() > 1 ? part.substr(1) : std::string_view{}; }

std::string part(char piece, int square) { return piece + SquareToName(square); }

// The pawn taken stands beside the target, not on it: Pe5 to Pd6 with Extra pd5 qualifies, while
// Pe4 to Pd5 with Extra pd5 is a plain capture.
bool is_en_passant(const TBoardMove& move) {
  return !move.Extra.empty() && is_pawn(letter(move.From)) && is_pawn(letter(move.To)) &&
         is_pawn(letter(move.Extra)) && square_of(move.Extra) != square_of(move.To);
}

void put(TBoardPos& pos, std::string_view name, char c) {
  const int square = NameToSquare(name);
  // An empty or malformed name gives square 0 and is skipped, so a move with missing parts cannot
  // write outside the board.
  if (square > 0) pos.Board[static_cast<std::size_t>(square - 1)] = c;
}

// The promotion letter as written, folded to "qrbn"; kind 0 hosts may also write "dtls".
char promotion_piece(char written, std::int32_t host_kind) {
  const char c = AsciiLower(written);
  if (c == 'q' || c == 'r' || c == 'b' || c == 'n') return c;
  if (host_kind == 0) {
    constexpr std::string_view alternative = "dtls", meaning = "qrbn";
    // The two strings pair up by index: 'S' is folded to 's', found at 3, and becomes 'n'.
    const std::size_t at = alternative.find(c);
    if (at != std::string_view::npos) return meaning[at];
  }
  return 0;
}

// The changed squares between two boards, in the order of the walk from a8 to h1.
struct BoardChanges {
  std::string left, arrived, replaced;  // entries of three characters each
  std::size_t count(const std::string& list) const { return list.size() / 3; }
};

BoardChanges changes_between(const TBoardPos& before, const TBoardPos& after) {
  BoardChanges changes;
  for (int square = 1; square <= 64; ++square) {
    const char old_letter = before.Board[static_cast<std::size_t>(square - 1)];
    const char new_letter = after.Board[static_cast<std::size_t>(square - 1)];
    if (old_letter == new_letter) continue;
    if (old_letter == '.') {
      changes.arrived += part(new_letter, square);
    } else if (new_letter == '.') {
      changes.left += part(old_letter, square);
    } else {
      // A replaced letter goes into both lists, so a capture still counts as one arrival: a pawn
      // from e4 taking on d5 gives left Pe4, arrived Pd5, replaced pd5.
      changes.arrived += part(new_letter, square);
      changes.replaced += part(old_letter, square);
    }
  }
  return changes;
}

}  // namespace

void ClearMove(TBoardMove& move) { move = TBoardMove{}; }

bool IsWhiteMove(const TBoardMove& move) {
  return !move.From.empty() && is_white_letter(move.From[0]);
}

std::string FormatMove(const TBoardMove& move) {
  if (move.From.empty()) return {};
  // White's short castling becomes Ke1Kg1Rh1Rf1, and an en passant capture Pe5Pd6pd5.d5. Any other
  // capture is written without the piece taken, as Pe4Pd5.
  if (const Castling* c = castling_of(move))
    return std::string(c->king_from) + std::string(c->king_to) + std::string(c->rook_from) +
           std::string(c->rook_to);
  if (is_en_passant(move))
    return move.From + move.To + move.Extra + '.' + std::string(square_of(move.Extra));
  return move.From + move.To;
}

std::string FormatTakeback(const TBoardMove& move) {
  if (const Castling* c = castling_of(move))
    return std::string(c->king_to) + std::string(c->king_from) + std::string(c->rook_to) +
           std::string(c->rook_from);
  // The captured piece is put back after the dot, square first: taking back Pe4 to Pd5 with Extra
  // pd5 gives Pd5Pe4.d5pd5.
  if (!move.Extra.empty()) return move.To + move.From + '.' + std::string(square_of(move.Extra)) + move.Extra;
  return move.To + move.From;
}

// After the separators go, Pe2-e4 leaves five characters and Pe7-e8/Q six. The leading letter
// counts only toward the length; the piece itself is read from pos. On failure the move stays
// cleared.
bool ParseMove(std::string_view text, const TBoardPos& pos, TBoardMove& move, std::int32_t host_kind) {
  ClearMove(move);
  if (pos.Board.size() != 64) return false;
  const std::string plain = RemoveChars(text, "-x/+");
  if (plain.size() != 5 && plain.size() != 6) return false;
  const std::string from_name = plain.substr(1, 2), to_name = plain.substr(3, 2);
  const int from = NameToSquare(from_name), to = NameToSquare(to_name);
  if (from == 0 || to == 0) return false;
  char promotion = 0;
  if (plain.size() == 6) {
    promotion = promotion_piece(plain[5], host_kind);
    if (promotion == 0) return false;
  }
  const char mover = pos.Board[static_cast<std::size_t>(from - 1)];
  const char target = pos.Board[static_cast<std::size_t>(to - 1)];
  if (mover == '.') return false;

  const std::string squares = from_name + to_name;
  const bool white_castle = mover == 'K' && (squares == "e1g1" || squares == "e1c1");
  const bool black_castle = mover == 'k' && (squares == "e8g8" || squares == "e8c8");
  // Castling returns early with Extra empty, whatever stands on the king's target.
  if (promotion == 0 && (white_castle || black_castle)) {
    move.From = part(mover, from);
    move.To = part(mover, to);
    return true;
  }
  move.From = part(mover, from);
  if (is_pawn(mover) && from_name[0] != to_name[0] && target == '.') {
    // En passant: the pawn taken stands on the target's file and the origin's rank.
    const int passed = NameToSquare(std::string{to_name[0], from_name[1]});
    const char taken = pos.Board[static_cast<std::size_t>(passed - 1)];
    move.To = part(mover, to);
    // With nothing on the passed square the letter is a blank: Extra keeps its three characters,
    // but FormatMove does not treat the move as en passant.
    move.Extra = part(taken == '.' ? ' ' : taken, passed);
    return true;
  }
  // The promotion letter arrives in lower case and takes the mover's colour: 'q' becomes 'Q' for
  // White.
  const char arriving = promotion == 0 ? mover : is_white_letter(mover) ? AsciiUpper(promotion) : promotion;
  move.To = part(arriving, to);
  if (target != '.') move.Extra = part(target, to);
  return true;
}

bool DetectMove(const TBoardPos& before, const TBoardPos& after, TBoardMove& move, std::int32_t host_kind) {
  ClearMove(move);
  if (before.Board.size() != 64 || after.Board.size() != 64) return false;
  const BoardChanges changes = changes_between(before, after);
  const std::string& left = changes.left;
  const std::string& arrived = changes.arrived;

  struct CastlingChange {
    std::string_view left, arrived;
    const Castling& castling;
  };
  // These texts must follow the walk order of changes_between, file a before file h, because they
  // are compared whole. That is why Rf1 precedes Kg1.
  const CastlingChange castling_changes[] = {
      {"Ke1Rh1", "Rf1Kg1", castlings[0]},
      {"Ra1Ke1", "Kc1Rd1", castlings[1]},
      {"ke8rh8", "rf8kg8", castlings[2]},
      {"ra8ke8", "kc8rd8", castlings[3]},
  };
  if (changes.replaced.empty()) {
    for (const CastlingChange& c : castling_changes) {
      if (left == c.left && arrived == c.arrived) {
        move.From = c.castling.king_from;
        move.To = c.castling.king_to;
        return true;
      }
    }
  }

  if (changes.count(left) == 2 && changes.count(arrived) == 1 && is_pawn(left[0]) &&
      is_pawn(left[3]) && is_pawn(arrived[0])) {
    // The pawn with the same letter as the arrival is the one that moved. For e5 takes d6, left is
    // pd5Pe5 and arrived Pd6, so From is Pe5 and Extra pd5.
    const bool first_moved = left[0] == arrived[0];
    move.From = left.substr(first_moved ? 0 : 3, 3);
    move.To = arrived;
    move.Extra = left.substr(first_moved ? 3 : 0, 3);
    return true;
  }

  // The letters that left and arrived are not compared, which lets a promotion through as Pe7 and
  // Qe8.
  if (changes.count(left) != 1 || changes.count(arrived) != 1 || changes.count(changes.replaced) > 1)
    return false;
  if (host_kind == 2) {
    const bool white_mover = is_white_letter(left[0]);
    // A Side other than 'w' or 'b' lets either colour through.
    if ((before.Side == 'w' && !white_mover) || (before.Side == 'b' && white_mover)) return false;
  }
  move.From = left;
  move.To = arrived;
  move.Extra = changes.replaced;
  return true;
}

void ApplyMove(const TBoardMove& move, TBoardPos& pos) {
  if (pos.Board.size() != 64) pos.Board.resize(64, '.');
  // The captured piece goes first: on a plain capture its square is also the target, and clearing
  // it later would wipe out the piece that has just arrived.
  if (!move.Extra.empty()) put(pos, square_of(move.Extra), '.');
  const char mover = letter(move.From);
  if (const Castling* c = castling_of(move)) {
    put(pos, square_of(c->king_from), '.');
    put(pos, square_of(c->rook_to), c->rook_from[0]);
    put(pos, square_of(c->king_to), c->king_from[0]);
    put(pos, square_of(c->rook_from), '.');
    if (mover == 'K') pos.WhiteOO = pos.WhiteOOO = 0;
    else pos.BlackOO = pos.BlackOOO = 0;
    pos.EpSquare.clear();
  } else {
    put(pos, square_of(move.From), '.');
    put(pos, square_of(move.To), letter(move.To));

    if (mover == 'K') pos.WhiteOO = pos.WhiteOOO = 0;
    else if (mover == 'k') pos.BlackOO = pos.BlackOOO = 0;
    // A right ends both when the rook leaves its corner and when it is captured there, so From and
    // Extra are tested alike.
    for (const std::string& rook : {move.From, move.Extra}) {
      if (rook == "Rh1") pos.WhiteOO = 0;
      if (rook == "Ra1") pos.WhiteOOO = 0;
      if (rook == "rh8") pos.BlackOO = 0;
      if (rook == "ra8") pos.BlackOOO = 0;
    }

    pos.EpSquare.clear();
    const std::string_view from = square_of(move.From), to = square_of(move.To);
    if (from.size() == 2 && to.size() == 2) {
      // The passed square is stored after any double step, whether or not an enemy pawn could
      // capture there: Pe2 to Pe4 gives e3.
      if (mover == 'P' && from[1] == '2' && to[1] == '4') pos.EpSquare = std::string{from[0], '3'};
      if (mover == 'p' && from[1] == '7' && to[1] == '5') pos.EpSquare = std::string{from[0], '6'};
    }
  }
  if (is_pawn(mover) || !move.Extra.empty())
    pos.HalfMoves = 0;
  else
    ++pos.HalfMoves;
  // From must be filled in: an empty one counts as a Black move here and advances the move number.
  if (IsWhiteMove(move)) {
    pos.Side = 'b';
  } else {
    pos.Side = 'w';
    ++pos.MoveNumber;
  }
}

std::string SquareToName(int square) {
  if (square < 1 || square > 64) return {};
  // Files run within a rank and ranks run downwards: for 37, 36 % 8 = 4 gives 'e' and 36 / 8 = 4
  // gives '4', so e4.
  return std::string{static_cast<char>('a' + (square - 1) % 8), static_cast<char>('8' - (square - 1) / 8)};
}

int NameToSquare(std::string_view name) {
  if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8') return 0;
  return SquareOf(name[0] - 'a' + 1, name[1] - '0');
}

void ClearHistEntry(Thist& entry) { entry = Thist{}; }
