// The worker's command step, the wait for the user's confirmation, set-up mode, the scan reports
// of a takeback and the two operations that show a board in the window.
#include <mutex>

#include "rules/rules.h"
#include "sync/sync_ring.h"
#include "thread/board_exports.h"
#include "thread/device.h"
#include "thread/driver_control.h"
#include "thread/host_queue.h"
#include "thread/host_state.h"
#include "thread/scanner.h"
#include "thread/worker.h"

namespace {

// Takes its argument by value, so the caller's board stays as it was. Reversing the whole text is
// a half turn of the board: in 64 squares, index 0 swaps with 63 and index 10 with 53. Applying it
// twice gives the first board back.
std::string reversed(std::string text) {
  ReverseText(text);
  return text;
}

// A set-up board as the host gets it: turned when the user declared it turned, as FEN or not.
std::string setup_board_text(const std::string& board, char side) {
  TBoardPos pos = ParsePos(FormModel.SetupFlipped ? reversed(board) : board);
  pos.Side = side;
  return UseFen ? FormatFenText(pos) : FormatBoardText(pos);
}

// Squares count from 1 while the text counts from 0, hence the + 1. A missing king gives 0;
// SetupMode calls this only after counting one king of each colour.
void square_of_king(const std::string& board, char king, int& mailbox) {
  size_t at = board.find(king);
  mailbox = at == std::string::npos ? 0 : SquareToMailbox(static_cast<int>(at) + 1);
}

}  // namespace

// Pass does not scan while a command is set, so each handler clears it when done. Text that is
// none of the four fixed commands is tried as a move.
void AThread::HandleCommand() {
  const std::string& command = Device.Command;
  if (command == "n")
    NewGameCommand();
  else if (command == "t")
    TakebackCommand();
  else if (command == "z") {
    // The flag is set before code 17 goes out, so the GUI thread already finds it when it handles
    // the event. Until it is cleared, Pass takes nothing from the host queue.
    RequireConfirmation();
    Report(17);
    Synchronize();
    Device.Command.clear();
  } else if (command == "s")
    SetupCommand();
  else
    UserMoveCommand();
}

void AThread::NewGameCommand() {
  Pos = StartPos;
  {
    std::lock_guard lock(DriverLock);
    LastPos = Pos;
    ReportedBoard.clear();
    TakebackBoard.clear();
  }
  SetHistory(Pos);
  // ShowHostPosition tests this flag to swallow the start position that kind 4 sends back, instead
  // of asking the user to set it up.
  NewGamePending = true;
  MovesPlayed = false;
  Report(Callbacks.NewGame ? 7 : 5, PositionText(Pos));
  SynchronizeIfPending();
  if (HostKind == 0) {
    // Kind 0 also wants the user to confirm the start position, on the board as it stands.
    RequireConfirmation();
    Report(12, BoardFlipped ? std::string(TurnedStartText) : "");
    Synchronize();
    if (Halted()) return;
    WaitForBoard(Pos);
    if (Halted()) return;
    PostBoardPage('S');
  }
  if (Halted()) return;
  Device.Command.clear();
  PosChanged = true;
}

// Undoes the last history entry. Entry 1 holds the first position and no move, so with HistCount 3
// the move of entry 3 is undone and Pos is read from entry 2; with HistCount 1 there is nothing to
// undo.
void AThread::TakebackCommand() {
  if (HistCount < 2) {  // the scanner asks only with a move to take back
    Device.Command.clear();
    return;
  }
  const Thist last = History[HistCount];
  const bool white = IsWhiteMove(last.Move);
  const bool kind4 = HostKind == 4;
  std::string takeback_text;
  if (kind4) {
    {
      std::lock_guard lock(DriverLock);
      TakebackBoard = FormatBoardText(ParsePosItem(History[HistCount - 1].PosItem));
    }
    // Must run before Pos changes below: the steps are played backwards from the board with the
    // move still on it.
    if (Callbacks.Scan) ScanTakeback(Pos, last);
    takeback_text = FormatTakeback(last.Move);
  }
  --HistCount;
  Pos = ParsePosItem(History[HistCount].PosItem);
  bool clocks_known = false;
  TClockTime clock_white, clock_black;
  TTriBool fresh;
  {
    std::lock_guard lock(DriverLock);
    // An entry without a valid time leaves the clocks as they are, and clocks_known then keeps
    // code 8 from being sent.
    if (History[HistCount].TimeValid) {
      Clocks.White = History[HistCount].WhiteTime;
      Clocks.Black = History[HistCount].BlackTime;
      clocks_known = true;
    }
    LastPos = Pos;
    clock_white = Clocks.White;
    clock_black = Clocks.Black;
    fresh = Clocks.Fresh;
  }
  if (white) {
    if (Callbacks.WhiteTakeback) Report(3);
    // Kind 4 gets the takeback as text under the same code as a move input of that colour, 1 for
    // White and 2 for Black.
    if (kind4 && Callbacks.WhiteMoveInput) Report(1, takeback_text);
  } else {
    if (Callbacks.BlackTakeback) Report(4);
    if (kind4 && Callbacks.BlackMoveInput) Report(2, takeback_text);
  }
  if (HostKind == 3 && fresh != TriFalse && (Callbacks.WClock || Callbacks.BClock) && clocks_known)
    Report(8, FormatClock(clock_white) + "," + FormatClock(clock_black));
  Report(5, PositionText(Pos));
  SynchronizeIfPending();
  Device.Command.clear();
  PosChanged = true;
}

void AThread::SetupCommand() {
  Device.Command.clear();
  // The Setup page is drawn unturned from the first picture, so clicks and view agree.
  {
    std::lock_guard lock(DriverLock);
    FormModel.Flipped = false;
    // Set-up counts as unconfirmed until EndSetup clears this flag, which happens when the kings
    // are in place.
    WaitingForOk = true;
  }
  Report(20);
  Synchronize();
  if (Callbacks.StartSetup) {
    Report(9);
    Synchronize();
  }
  SetupMode();
  if (Halted()) return;
  PostBoardPage('S');
  PosChanged = true;
}

// Text that does not parse as a move is dropped without any report. The move is applied before
// AppendHistory runs, because the new entry stores the position after the move.
void AThread::UserMoveCommand() {
  TBoardMove move;
  if (ParseMove(Device.Command, Pos, move, HostKind)) {
    ApplyMove(move, Pos);
    {
      std::lock_guard lock(DriverLock);
      // With host events still queued, LastPos keeps its value.
      if (QueueCount == 0) LastPos = Pos;
    }
    AppendHistory(move);
    if (IsWhiteMove(move)) {
      if (Callbacks.WhiteMoveInput) Report(1, FormatMove(move));
    } else {
      if (Callbacks.BlackMoveInput) Report(2, FormatMove(move));
    }
    Report(5, PositionText(Pos));
    SynchronizeIfPending();
    ClearScanMarks();
    PosChanged = true;
    MovesPlayed = true;
  }
  Device.Command.clear();
}

// Blocks until the board is connected and WaitingForOk is clear, then makes pos the board's
// content. Callers set WaitingForOk beforehand; otherwise the wait would end as soon as there is a
// connection. It can also return early when halted, so callers test Halted() before going on.
void AThread::WaitForBoard(TBoardPos& pos) {
  // Step 1.
  {
    std::lock_guard lock(DriverLock);
    WrongCount = 0;
  }
  ClearScanMarks();
  FillDots(Device.LastBoard);
  bool flipped = false;

  // Step 2. Until connected and confirmed.
  while (!Halted()) {
    // Runs in every round, also while the user is being waited for, so a connection found lost
    // holds the worker here even after the confirmation.
    ConnectionStep();
    if (Halted()) return;
    bool connected;
    {
      std::lock_guard lock(DriverLock);
      connected = Device.Connected;
    }
    if (!connected) {
      bool failed = false;
      {
        std::lock_guard lock(DriverLock);
        if (ConnectStatus == 'f') {
          // Replacing 'f' under the lock makes one failure give one report, not one per round.
          ConnectStatus = 'n';
          failed = true;
        }
      }
      if (failed) {
        Report(15);
        Synchronize();
      }
      Idle();
      continue;
    }
    if (WaitingForOk) {
      flipped = FormModel.Flipped;
      Idle();
      continue;
    }
    break;
  }
  if (Halted()) return;

  // Step 3. Confirmed: the user's board is the position, in the chosen orientation.
  {
    std::lock_guard lock(DriverLock);
    FormModel.Flipped = flipped;
    FormModel.SetupFlipped = flipped;
    BoardFlipped = flipped;
    ResetClocks(Clocks);
    PhysicalBoard = flipped ? reversed(pos.Board) : pos.Board;
    Device.Board = PhysicalBoard;
  }

  // Step 4. Kind 4 learns of a confirmed start position as a new game.
  bool skipped;
  {
    std::lock_guard lock(DriverLock);
    skipped = SkipPressed;
  }
  if (HostKind == 4 && !skipped) {
    if (SameBoardAndSide(pos, StartPos)) {
      {
        std::lock_guard lock(DriverLock);
        ResetQueue();
      }
      NewGamePending = true;
      // A start position confirmed with no move played since the last reset of MovesPlayed is not
      // announced again as a new game.
      if (MovesPlayed) Report(7, PositionText(pos));
    }
    MovesPlayed = false;
    Report(6, FormatBoardText(pos));
  }

  // Step 5.
  bool events_waiting;
  {
    std::lock_guard lock(DriverLock);
    events_waiting = QueueCount > 0;
  }
  if (!(HostKind == 3 && events_waiting)) Report(5, PositionText(pos));

  // Steps 6 and 7.
  SynchronizeIfPending();
  // HistCount is 0 when the caller gave up the old game, as HostMove does. After a return to an
  // earlier position the entries up to it are kept.
  if (HistCount == 0) SetHistory(pos);
  {
    std::lock_guard lock(DriverLock);
    Device.Synced = 1;
  }
  Device.Command.clear();
  Device.Side = pos.Side;
}

// Follows the pieces until exactly one king of each colour stands on non-adjacent squares, then
// hands over to EndSetup. Until then the host, if it registered StableBoard, gets each changed
// board.
void AThread::SetupMode() {
  // Step 1.
  ClearScanMarks();
  {
    std::lock_guard lock(DriverLock);
    FormModel.Flipped = false;
    // The page itself stays unturned; SetupFlipped starts from the present orientation and affects
    // only how the board is read for the host and for Pos.
    FormModel.SetupFlipped = BoardFlipped.load();
  }

  // Step 2.
  if (Callbacks.StableBoard) {
    Report(5, setup_board_text(ScannedBoard, 'w'));
    Synchronize();
  }
  PostSetupBoard();

  // Steps 3 to 6.
  bool last_had_white_king = false;
  while (!Halted()) {
    std::string board = PollBoard();
    if (board.empty()) {
      Idle();
      continue;
    }
    ScannedBoard = board;
    const int white_kings = CountChar(board, 'K');
    const int black_kings = CountChar(board, 'k');
    if (white_kings == 1 && black_kings == 1) {
      int white_king, black_king;
      square_of_king(board, 'K', white_king);
      square_of_king(board, 'k', black_king);
      if (KingsAdjacent(white_king, black_king)) {
        // Step 4. An orientation gesture: the white king nearer the user's side decides.
        const char side = KingsSide(white_king, black_king);
        // Acts only when the gesture differs from the present setting: 'w' while turned switches
        // to unturned, 'w' while unturned changes nothing. Leaving the kings adjacent therefore
        // does not toggle back and forth.
        if ((side == 'w' && FormModel.SetupFlipped) || (side == 'b' && !FormModel.SetupFlipped)) {
          {
            std::lock_guard lock(DriverLock);
            FormModel.SetupFlipped = !FormModel.SetupFlipped;
          }
          PostSetupBoard();
        }
        // Adjacent kings cannot be a legal position, so the gesture neither ends the set-up nor
        // alters last_had_white_king.
        continue;
      }
      EndSetup(board, last_had_white_king);
      return;
    }
    // Step 6. Not yet one king of each colour.
    last_had_white_king = white_kings > 0;
    if (Callbacks.StableBoard) {
      Report(5, setup_board_text(board, white_kings > 0 ? 'b' : 'w'));
      Synchronize();
    }
    PostSetupBoard();
  }
}

void AThread::EndSetup(const std::string& board, bool last_had_white_king) {
  // Step 5.1. The start position, straight or turned, or any other position.
  bool turned, start;
  // The start position is recognised in both orientations from the pieces alone, whatever
  // SetupFlipped says, and its side to move comes from StartPos.
  if (BoardEqualsText(board, StartPos)) {
    Pos = StartPos;
    turned = false;
    start = true;
  } else if (BoardEqualsTextTurned(board, StartPos)) {
    Pos = StartPos;
    turned = true;
    start = true;
  } else {
    turned = FormModel.SetupFlipped;
    start = false;
    Pos = ParsePos(turned ? reversed(board) : board);
    // The king placed last gives the side to move. If a board with K but no k was seen before, the
    // black king completed it and Black moves; if k stood alone, White moves.
    Pos.Side = last_had_white_king ? 'b' : 'w';
  }

  // Step 5.2.
  {
    std::lock_guard lock(DriverLock);
    Device.Synced = 1;
    // Host events queued during the set-up belong to the old position and are discarded together
    // with it.
    ResetQueue();
    BoardFlipped = turned;
    FormModel.Flipped = turned;
    LastPos = Pos;
    WaitingForOk = false;
    ResetClocks(Clocks);
  }

  // Step 5.3.
  SetHistory(Pos);
  // Must precede PostBoardPage, which publishes ScanMarks to the window.
  FillDots(ScanMarks);
  Device.Side = Pos.Side;
  PostBoardPage('U');

  // Step 5.4. The start position set up with the white king placed before the end.
  if (start && last_had_white_king && Callbacks.StableBoard) {
    TBoardPos without_king = StartPos;
    // SquareOf(5, 1) is e1, so the host sees the start position with that square empty before it
    // gets the full one.
    without_king.Board[SquareOf(5, 1) - 1] = '.';
    Report(5, PositionText(without_king));
    Synchronize();
  }

  // Step 5.5.
  const std::string text = PositionText(Pos);
  if (Pos.Side == 'w' && Callbacks.StopSetupWTM) {
    Report(10, text);
    Synchronize();
  } else if (Pos.Side == 'b' && Callbacks.StopSetupBTM) {
    Report(11, text);
    Synchronize();
  }
  if (start) {
    Report(7, text);
    Synchronize();
  }
  Report(5, text);
  Synchronize();
}

// Marks are published before the event, so the window finds them when it handles the code. The
// text is the board followed by one letter for the side to move.
void AThread::PostBoardPage(char mode) {
  {
    std::lock_guard lock(DriverLock);
    PublishedMarks = ScanMarks;
  }
  std::string text;
  {
    std::lock_guard lock(DriverLock);
    text = Device.Board;
  }
  text += Device.Side;
  Report(mode == 'U' ? 25 : 24, text);
  Synchronize();
}

void AThread::PostSetupBoard() {
  Report(21, ScannedBoard);
  Synchronize();
}

// Replays a takeback as the single lifts and placings a hand would make, reporting the board after
// each one. It edits a copy, so the worker's position is untouched.
void AThread::ScanTakeback(const TBoardPos& pos, const Thist& entry) {
  TBoardPos copy = pos;
  auto put = [&](const std::string& square_name, char letter) {
    const int square = NameToSquare(square_name);
    if (square) copy.Board[square - 1] = letter;
  };
  auto report = [&] {
    if (Halted()) return;
    Report(6, FormatBoardText(copy));
    Synchronize();
  };
  const std::string from = entry.Move.From, to = entry.Move.To, extra = entry.Move.Extra;
  struct Castling {
    const char* from;
    const char* to;
    const char* rook_from;
    const char* rook_to;
  };
  // Names include the piece letter, so a rook going from e1 to g1 does not match. For "Ke1" to
  // "Kg1" the four reports show g1 emptied, the king on e1, f1 emptied and the rook on h1.
  static constexpr Castling castlings[] = {{"Ke1", "Kg1", "h1", "f1"}, {"Ke1", "Kc1", "a1", "d1"},
                                           {"ke8", "kg8", "h8", "f8"}, {"ke8", "kc8", "a8", "d8"}};
  for (const Castling& c : castlings) {
    if (from != c.from || to != c.to) continue;
    const char king = from[0];
    const char rook = king == 'K' ? 'R' : 'r';
    put(to.substr(1), '.');
    report();
    put(from.substr(1), king);
    report();
    put(c.rook_to, '.');
    report();
    put(c.rook_from, rook);
    report();
    return;
  }
  if (to.size() >= 3) put(to.substr(1), '.');
  report();
  // The letter comes from the From text, so a promoted piece goes back as the pawn it was.
  if (from.size() >= 3) put(from.substr(1), from[0]);
  report();
  // Extra carries its own square, which need not be the target: with from "Pe5", to "Pd6" and
  // extra "pd5", d6 is emptied, e5 refilled and the pawn put back on d5.
  if (extra.size() >= 3) {
    put(extra.substr(1), extra[0]);
    report();
  }
}
