// Watching the user's board: following a host move that the user carries out, and recognising
// what the user does on their own (a move, a takeback, a new game, a set-up request).
#include "thread/scanner.h"

#include <mutex>
#include <string>
#include <vector>

#include "rules/rules.h"
#include "thread/board_exports.h"
#include "thread/device.h"
#include "thread/driver_control.h"
#include "thread/host_state.h"
#include "thread/settings.h"
#include "thread/worker.h"

namespace {

bool is_white_piece(char c) { return c >= 'A' && c <= 'Z'; }
bool is_black_piece(char c) { return c >= 'a' && c <= 'z'; }

// Reversing the 64 letters turns the board by 180 degrees: square n becomes 65 - n, so e2 (53)
// lands on d7 (12).
std::string reversed(std::string text) {
  ReverseText(text);
  return text;
}

// Squares run from 1 to 64 in White's view. Square 0, the result for an empty part, would index
// outside the text, so callers test for it first.
char& mark_at(int square) { return ScanMarks[static_cast<size_t>(square - 1)]; }
char letter_at(const std::string& board, int square) { return board[static_cast<size_t>(square - 1)]; }

int square_of_part(const std::string& part) { return part.size() >= 3 ? NameToSquare(part.substr(1, 2)) : 0; }

int rank_of(int square) { return 8 - (square - 1) / 8; }

// The home squares of a piece that has to come (back) onto the board; only unmarked ones.
void mark_home_squares(char piece) {
  const bool white = is_white_piece(piece);
  const char* names = "";
  switch (AsciiUpper(piece)) {
    case 'Q': names = "d"; break;
    case 'R': names = "ah"; break;
    case 'B': names = "cf"; break;
    case 'N': names = "bg"; break;
    case 'P': names = "ab"; break;
    // Kings and blanks get no home squares.
    default: return;
  }
  const char rank = AsciiUpper(piece) == 'P' ? (white ? '2' : '7') : (white ? '1' : '8');
  for (const char* file = names; *file; ++file) {
    const int square = NameToSquare(std::string{*file, rank});
    // A square that already carries a mark keeps it, so these hints never hide the marks of the
    // move itself.
    if (square && mark_at(square) == '.') mark_at(square) = 'P';
  }
}

// A king's castling step and the rook move that completes it (squares as names).
struct Castling {
  const char* king_from;
  const char* king_to;
  const char* rook_from;
  const char* rook_to;
  char king;
};
constexpr Castling castlings[] = {{"e1", "g1", "h1", "f1", 'K'}, {"e1", "c1", "a1", "d1", 'K'},
                                  {"e8", "g8", "h8", "f8", 'k'}, {"e8", "c8", "a8", "d8", 'k'}};

// The king letter has to match as well, because a rook going from e1 to g1 uses the same two
// squares.
const Castling* castling_of(int from, int to, char king) {
  for (const Castling& c : castlings)
    if (c.king == king && NameToSquare(c.king_from) == from && NameToSquare(c.king_to) == to) return &c;
  return nullptr;
}

// For White's short castling this gives Rh1 to Rf1, and with back set Rf1 to Rh1. WaitForMove can
// then follow the rook like any other move.
TBoardMove rook_move(const Castling& c, bool back) {
  const char rook = c.king == 'K' ? 'R' : 'r';
  const std::string from = back ? c.rook_to : c.rook_from;
  const std::string to = back ? c.rook_from : c.rook_to;
  return {rook + from, rook + to, ""};
}

}  // namespace

void ClearScanMarks() { FillDots(ScanMarks); }

bool IsEmptyBoard(const std::string& board) { return board.find_first_not_of('.') == std::string::npos; }

bool HasNoKings(const std::string& board) {
  return board.find('K') == std::string::npos && board.find('k') == std::string::npos;
}

void AThread::ShowMarks() { PostBoardPage('U'); }

// Switches the device's side as well as marking, so a caller must not switch it again for the same
// takeback.
void AThread::MarkTakeback(const Thist& entry) {
  ClearScanMarks();
  if (int to = square_of_part(entry.Move.To)) mark_at(to) = 'B';
  if (int from = square_of_part(entry.Move.From)) mark_at(from) = 'B';
  ToggleDeviceSide(Device);
}

// An empty result means that the thread was halted; a poll without a new board just idles and
// tries again.
std::string AThread::WaitForChange() {
  while (!Halted()) {
    std::string board = PollBoard();
    if (!board.empty()) return board;
    Idle();
  }
  return "";
}

// The start position set up on the board (straight or turned) asks for a new game; a board
// without kings asks for set-up mode. True when the board made a command (or must be ignored).
bool AThread::BoardRequest(const std::string& board, bool in_scan) {
  const int32_t kind = HostKind;
  // When play already stands at the start position, seeing it on the board is no request. Kinds 1
  // and 2 do not get a new game this way at all.
  if (!BeforeIsStart && kind != 1 && kind != 2) {
    const bool straight = BoardEqualsText(board, StartPos);
    if (straight || BoardEqualsTextTurned(board, StartPos)) {
      Device.Command = std::string("n");
      {
        std::lock_guard lock(DriverLock);
        // Both flags change under one lock, so code that takes the lock finds window and scanner
        // agreeing on the orientation.
        FormModel.Flipped = !straight;
        BoardFlipped = !straight;
      }
      if (in_scan) {
        ClearScanMarks();
        ShowMarks();
      }
      return true;
    }
  }
  // This must precede the test for missing kings, which an empty board would pass too. During a
  // scan the empty board is ignored; while a host move is awaited it is compared like any other
  // board.
  if (BeforeIsStart && IsEmptyBoard(board)) return in_scan;
  if (SetupAvailable && HasNoKings(board)) {
    Device.Command = std::string("s");
    ClearScanMarks();
    return true;
  }
  return false;
}

// Ends in three ways: halted, with a board request left in Device.Command, or with the move
// completed and the command empty. A caller with more to do must test the first two, as ScanBoard
// does after a rook move.
void AThread::WaitForMove(const TBoardMove& host_move, const TBoardPos& pos) {
  // Steps 1 to 3.
  Device.Command.clear();
  Device.Side = pos.Side;
  TBoardMove move = host_move;
  // The given position becomes the new baseline, also when ScanBoard calls this for the rook of a
  // castling. BoardRequest relies on BeforeIsStart matching it.
  BoardBeforeMove = pos.Board;
  BeforeIsStart = pos.Board == StartPos.Board;
  ScannedBoard = BoardBeforeMove;
  if (HostKind == 4) {
    std::lock_guard lock(DriverLock);
    ReportedBoard = FormatBoardText(pos);
  }

  // Step 4. A castling is followed in two stages, the king's step first.
  std::string expected = BoardBeforeMove;
  auto apply_to_expected = [&](const TBoardMove& m) {
    // The captured piece is cleared before the arriving one is written, since both may share a
    // square.
    if (int extra = square_of_part(m.Extra)) expected[static_cast<size_t>(extra - 1)] = '.';
    const int from = square_of_part(m.From);
    const int to = square_of_part(m.To);
    if (from) expected[static_cast<size_t>(from - 1)] = '.';
    if (to) expected[static_cast<size_t>(to - 1)] = m.To[0];
  };
  apply_to_expected(move);
  const Castling* castling =
      move.From.size() >= 3 ? castling_of(square_of_part(move.From), square_of_part(move.To), move.From[0]) : nullptr;
  // A match in castling_of proves that To holds a square, so its first letter can be read here.
  if (castling && move.To[0] != move.From[0]) castling = nullptr;

  std::string current = ScannedBoard;
  // Captures by reference: when move changes to the rook's step, the same function marks that step
  // against the updated expected board.
  auto mark_move = [&] {
    ClearScanMarks();
    const int from = square_of_part(move.From);
    const int to = square_of_part(move.To);
    const int extra = square_of_part(move.Extra);
    if (from) mark_at(from) = 'F';
    if (to) mark_at(to) = 'T';
    // On a plain capture this replaces the 'T' just set for as long as the enemy piece stands
    // there; once it is lifted, the target shows 'T' again.
    if (extra && letter_at(current, extra) != '.' && letter_at(current, extra) != letter_at(expected, extra))
      mark_at(extra) = 'C';
    if (!from || !to) return;
    const char mover = move.From[0];
    const char promoted = move.To[0];
    const bool white_promotion = mover == 'P' && promoted != 'P';
    const bool black_promotion = mover == 'p' && promoted != 'p';
    if (!white_promotion && !black_promotion) return;
    const char on_from = letter_at(current, from);
    const bool from_holds_capture = white_promotion ? is_black_piece(on_from) : is_white_piece(on_from);
    // The target asks for the new piece while it is empty, or while the origin holds neither that
    // piece nor an enemy one. For Pe7 to Qd8 capturing a rook, 'P' hides the 'C' on d8 until, for
    // instance, the queen stands on e7.
    if (letter_at(current, to) == '.' || (!from_holds_capture && on_from != promoted)) mark_at(to) = 'P';
    mark_home_squares(promoted);
  };

  // Step 5.
  while (!Halted()) {
    mark_move();
    ShowMarks();
    std::string board;
    for (;;) {
      board = WaitForChange();
      if (board.empty()) return;  // halted
      ScannedBoard = board;  // a set-up asked for here starts from this board
      if (BoardRequest(board, false)) return;
      // The expected board and the marks are in White's view, so a turned board is turned back
      // before comparing. BoardRequest above takes the raw board because it tests both
      // orientations itself.
      current = BoardFlipped ? reversed(board) : board;
      // The whole board must match, so a stray piece elsewhere also keeps the move open.
      if (current == expected) break;
      // Step 6. Marks for what fits neither the position nor the move. An emptied square is no
      // error: the captured piece is often lifted first.
      mark_move();
      for (int square = 1; square <= 64; ++square) {
        const char c = letter_at(current, square);
        if (c != '.' && c != letter_at(BoardBeforeMove, square) && c != letter_at(expected, square))
          mark_at(square) = 'E';
      }
      ShowMarks();
    }
    // Step 7. The king has castled: now the rook.
    if (castling) {
      // BoardBeforeMove is left alone, so the rook still on its corner is not an error. Clearing
      // castling makes the second pass the last.
      move = rook_move(*castling, false);
      apply_to_expected(move);
      castling = nullptr;
      continue;
    }
    // Reached once per call, so the two stages of a castling switch the side a single time.
    ToggleDeviceSide(Device);
    return;
  }
}

// Returns as soon as a poll brings no new board, so what must last between calls (the legal moves,
// the position's marks, ScanState) is kept outside this function. A result is left in
// Device.Command: "n", "s", "t" or a text starting with "M".
void AThread::ScanBoard(const Thist& previous, const Thist& current_entry, const TBoardPos& pos) {
  // Step 1.
  {
    std::lock_guard lock(DriverLock);
    if (!Device.Connected || !Device.Synced) return;
  }
  if (IsEmptyBoard(pos.Board)) return;

  // Step 2.
  Device.Command.clear();
  Device.Side = pos.Side;

  // Step 3. A new position: its legal moves, and mate, stalemate or check shown.
  if (PosChanged) {
    GenerateLegalMoves(pos);
    scan_moves_.clear();
    FillDots(position_marks_);
    auto mark_king = [&](char letter) {
      // RuleCheckSquare 0 means there is no king to mark.
      if (RuleCheckSquare) position_marks_[static_cast<size_t>(RuleCheckSquare - 1)] = letter;
    };
    if (RuleMoveCount < 0) {
      // Negative counts are verdicts: -1 marks mate, any other stalemate. The move list then stays
      // empty, so no move can be matched, though a takeback still can.
      mark_king(RuleMoveCount == -1 ? 'M' : 'S');
      ScanMarks = position_marks_;
      ShowMarks();
    } else {
      // The rule moves are numbered from 1: with a count of 20, entries 1 to 20 are copied and
      // entry 0 is skipped.
      scan_moves_.assign(RuleMoves + 1, RuleMoves + 1 + RuleMoveCount);
      bool show_check;
      {
        std::lock_guard lock(DriverLock);
        show_check = OptShowCheck;
      }
      if (show_check && RuleInCheck) mark_king('+');
      // State 2 is left by a completed takeback. The marks set at its end stay up instead of being
      // replaced by those of the new position.
      if (ScanState != 2) {
        ScanMarks = position_marks_;
        ShowMarks();
      }
    }
    BoardBeforeMove = pos.Board;
    BeforeIsStart = pos.Board == StartPos.Board;
    ScannedBoard = BoardBeforeMove;
    if (ScanState != 2) ScanState = 1;
    PosChanged = false;
  }

  // Step 4.
  const bool white_to_move = pos.Side == 'w';
  // Own and opposing are relative to the side to move, so an opposing piece belongs to the player
  // who made the last move.
  auto own = [&](char c) { return white_to_move ? is_white_piece(c) : is_black_piece(c); };
  auto opposing = [&](char c) { return white_to_move ? is_black_piece(c) : is_white_piece(c); };
  const TBoardMove& last = current_entry.Move;
  const int last_from = square_of_part(last.From);
  const int last_to = square_of_part(last.To);
  const int last_extra = square_of_part(last.Extra);

  // Step 5.
  while (!Halted()) {
    const std::string board = PollBoard();
    if (board.empty()) return;
    ScannedBoard = board;
    const std::string view = BoardFlipped ? reversed(board) : board;
    if (HostKind == 4) {
      std::lock_guard lock(DriverLock);
      ReportedBoard = FormatBoardText(view);
    }
    if (BoardRequest(board, true)) return;

    // The board shows the position itself (just confirmed, or a piece put back): its own marks.
    if (view == BoardBeforeMove) {
      ScanMarks = position_marks_;
      ShowMarks();
      continue;
    }

    // Step 5.5. Sort the changed squares.
    ClearScanMarks();
    std::vector<int> lifted, placed, removed, wrong;
    int returned = 0;
    bool consistent = true;
    for (int square = 1; square <= 64; ++square) {
      const char before = letter_at(BoardBeforeMove, square);
      const char now = letter_at(view, square);
      if (before == now) continue;
      // The tests are not exclusive: on a capture the target had an enemy piece and now has an own
      // one, so it enters both placed and removed.
      bool sorted = false;
      if (own(before) && now == '.') {
        lifted.push_back(square);
        sorted = true;
      }
      if (own(now) && (before == '.' || opposing(before))) {
        placed.push_back(square);
        sorted = true;
      }
      if (opposing(before) && (now == '.' || own(now))) {
        removed.push_back(square);
        sorted = true;
      }
      // An enemy piece on an empty square is accepted in one place, the origin of the last move,
      // because that is how a takeback looks.
      if (!sorted && before == '.' && opposing(now) && square == last_from && !returned) {
        returned = square;
        sorted = true;
      }
      // Also catches an own piece that turned into another own piece or into an enemy one.
      if (!sorted) wrong.push_back(square);
    }

    // Step 5.6. First marks.
    auto first_mark = [&](const std::vector<int>& list, char letter) {
      // After this step a consistent board has at most one square in each list, which the matching
      // below relies on. Removed is marked last, so a capture's target shows 'C' rather than 'T'.
      if (list.size() == 1) {
        mark_at(list[0]) = letter;
      } else if (list.size() > 1) {
        for (int square : list) mark_at(square) = 'E';
        consistent = false;
      }
    };
    first_mark(lifted, 'F');
    first_mark(placed, 'T');
    first_mark(removed, 'C');
    for (int square : wrong) mark_at(square) = 'E';
    if (!wrong.empty()) consistent = false;
    if (lifted.empty() && placed.empty() && removed.empty() && !returned) consistent = false;

    // Step 5.7.
    auto all_marks_to_errors = [&] {
      for (char& mark : ScanMarks)
        if (mark != '.') mark = 'E';
    };
    if (!consistent) {
      all_marks_to_errors();
      ShowMarks();
      continue;
    }

    // Step 5.8. Match the changes against the legal moves.
    bool from_matched = false, piece_matched = false, capture_matched = false, wrong_promotion = false;
    char promotion = ' ';
    const TRuleMove* found = nullptr;
    // With an enemy piece back on its origin this can only be a takeback, so the legal moves are
    // not consulted.
    if (!returned) {
      for (const TRuleMove& rule_move : scan_moves_) {
        if (lifted.size() == 1) {
          if (rule_move.From != lifted[0]) continue;
          from_matched = true;
        }
        if (placed.empty() && removed.empty()) {
          // the lifted piece alone: nothing more to match
        } else if (placed.empty()) {
          // A lifted piece and a vanished enemy piece with nothing placed yet: the capture must
          // exist among the legal moves, but it is not finished.
          if (rule_move.Extra != removed[0]) continue;
          capture_matched = true;
        } else {
          if (rule_move.To != placed[0]) continue;
          if (!removed.empty() && rule_move.Extra != removed[0]) continue;
          capture_matched = true;
          const char mover = letter_at(BoardBeforeMove, rule_move.From);
          const char on_target = letter_at(view, rule_move.To);
          const bool promoting =
              (mover == 'P' && rank_of(rule_move.To) == 8) || (mover == 'p' && rank_of(rule_move.To) == 1);
          if (promoting) {
            const std::string pieces = mover == 'P' ? "QRBN" : "qrbn";
            // A pawn pushed to e8 and left there is no error but an unfinished promotion, so the
            // square will get 'P' instead of 'E'.
            if (pieces.find(on_target) == std::string::npos) {
              wrong_promotion = true;
              continue;
            }
            promotion = on_target;
          } else if (on_target != mover) {
            continue;
          }
          piece_matched = true;
        }
        if (lifted.size() == 1) {
          // The move is complete if the captured piece is gone or there is none to capture. It can
          // also be found for a lifted piece alone; the test for an empty placed list below keeps
          // that from being reported.
          if (!removed.empty() || rule_move.Extra == 0) {
            found = &rule_move;
          } else if (!placed.empty()) {
            mark_at(rule_move.Extra) = 'C';  // en passant with the pawn still standing
            consistent = false;
          }
          // Without a lifted piece the loop runs on, since a matching capture or target may belong
          // to any later move.
          break;
        }
      }
    }

    // Step 5.9.
    const char misfit = wrong_promotion ? 'P' : 'E';
    if (lifted.size() == 1 && !from_matched) {
      mark_at(lifted[0]) = 'E';
      consistent = false;
    }
    if (placed.size() == 1 && !piece_matched) {
      mark_at(placed[0]) = misfit;
      consistent = false;
    }
    if (removed.size() == 1 && !capture_matched) {
      mark_at(removed[0]) = misfit;
      consistent = false;
    }
    if (lifted.empty() || placed.empty()) consistent = false;
    if (consistent) ScanState = 1;

    // Step 5.10. The last move taken back.
    bool takeback = false;
    const bool returned_matches = returned && !last.From.empty() && letter_at(view, returned) == last.From[0];
    // At this point lifted is empty if the test passes. What was placed may only be the piece
    // captured by the last move, and what was removed only the piece that made it.
    if (!consistent && last_from && lifted.size() != 1 &&
        (placed.size() != 1 || placed[0] == last_extra) && (removed.size() != 1 || removed[0] == last_to)) {
      if (returned) mark_at(returned) = returned_matches ? 'B' : 'E';
      const bool to_right = removed.size() == 1;
      // Replaces the 'E' set above for lack of a legal match. A 'C' stays, because removing that
      // piece may equally be the start of capturing it.
      if (to_right && mark_at(last_to) != 'C') mark_at(last_to) = 'T';
      bool captured_right = true;
      if (placed.empty()) {
        if (last_extra) {
          // The last move captured something that is not back yet. If Black's knight went from f6
          // to d5 taking a pawn and now stands on f6 again, d5 shows 'C' and the pawn's home
          // squares are marked.
          captured_right = false;
          if (returned_matches) {
            mark_at(last_extra) = 'C';
            mark_home_squares(last.Extra[0]);
          }
        }
      } else if (letter_at(view, placed[0]) == last.Extra[0]) {
        mark_at(placed[0]) = 'T';
        if (removed.size() == 1) mark_at(removed[0]) = 'C';
      } else {
        mark_at(placed[0]) = 'E';
        captured_right = false;
      }
      // All three are required: the mover on its origin, its target vacated or given back, and any
      // captured piece restored.
      if (returned_matches && to_right && captured_right) {
        consistent = true;
        takeback = true;
        ScanState = 2;
      }
    }

    // Step 5.11.
    if (returned && !returned_matches) {
      mark_at(returned) = 'E';
      consistent = false;
    }

    // Step 5.12. Not complete yet: errors everywhere, or the possible moves.
    if (!consistent) {
      // A single error turns all the marks into errors, so hints for a possible move never appear
      // beside one.
      if (ScanMarks.find('E') != std::string::npos) {
        all_marks_to_errors();
      } else {
        bool show_possible;
        {
          std::lock_guard lock(DriverLock);
          show_possible = OptShowPoss;
        }
        const bool only_lifted = lifted.size() == 1 && placed.empty() && removed.empty() && !returned;
        const bool only_removed = removed.size() == 1 && lifted.empty() && placed.empty() && !returned;
        if (show_possible && (only_lifted || only_removed)) {
          for (const TRuleMove& rule_move : scan_moves_) {
            // A knight lifted from g1 at the start marks f3 and h3. For a removed enemy piece the
            // marks go the other way, to the origins of the pieces that could capture it.
            if (only_lifted && rule_move.From == lifted[0]) mark_at(rule_move.To) = 'L';
            if (only_removed && rule_move.Extra == removed[0]) mark_at(rule_move.From) = 'L';
          }
        }
      }
      ShowMarks();
      continue;
    }

    // Steps 5.13 and 5.14. A complete takeback; a castling needs its rook back too.
    if (takeback) {
      const char king_before = letter_at(BoardBeforeMove, last_to);
      const Castling* castled = castling_of(last_from, last_to, king_before);
      if (castled) {
        TBoardPos scanned = ParsePos(view);
        // The castling side is set because WaitForMove switches it at the end. For White the
        // device goes from 'w' to 'b', and the switch below brings it back to 'w', the side to
        // move after the takeback.
        scanned.Side = castled->king == 'K' ? 'w' : 'b';
        WaitForMove(rook_move(*castled, true), scanned);
        // A new game or set-up asked for while the rook was awaited must not be overwritten by the
        // takeback.
        if (Halted() || !Device.Command.empty()) return;
      }
      // Set only now, as WaitForMove clears the command when it starts.
      Device.Command = std::string("t");
      // With this move gone, the one before it is the last move, so its squares are marked.
      if (!previous.Move.From.empty())
        MarkTakeback(previous);
      else {
        ClearScanMarks();
        ToggleDeviceSide(Device);  // the side that moved is to move again
      }
      ShowMarks();
      return;
    }

    // Step 5.15. A complete move.
    if (!found) continue;
    const int from = found->From;
    const int to = found->To;
    const Castling* castled = castling_of(from, to, letter_at(BoardBeforeMove, from));
    if (castled) {
      TBoardPos scanned = ParsePos(view);
      scanned.Side = castled->king == 'K' ? 'w' : 'b';
      // WaitForMove switches the side itself, which is why only the other branch does so here.
      WaitForMove(rook_move(*castled, false), scanned);
      if (Halted() || !Device.Command.empty()) return;
    } else {
      ClearScanMarks();
      ToggleDeviceSide(Device);
      ShowMarks();
    }
    // A castling is reported by the king's squares alone, as Me1g1. A promotion adds the letter
    // seen on the board, so White's queen on e8 gives Me7e8/Q and Black's pieces a lower-case
    // letter.
    Device.Command = std::string("M");
    Device.Command += SquareToName(from);
    Device.Command += SquareToName(to);
    if (promotion != ' ') Device.Command += std::string("/") + promotion;
    return;
  }
}
