#include "thread/board_exports.h"

#include <mutex>

#include "thread/device.h"
#include "thread/driver_control.h"
#include "thread/host_queue.h"
#include "thread/host_state.h"
#include "thread/notation.h"
#include "thread/text_util.h"
#include "thread/worker.h"

// The texts and positions are never destroyed: the worker and a host's exit handler may still
// use them while the process exits.
TBoardPos& LastPos = *new TBoardPos;
int32_t LastQueuedKind = 0;
std::atomic<bool> LastWasFen{false};
std::string& LastWriteText = *new std::string;
std::string& ReportedBoard = *new std::string;
std::string& TakebackBoard = *new std::string;

namespace {

void queue_start_shown() { QueueMove("", TBoardMove{}, FormatPosItem(StartPos)); }

// A clock text the board takes: at most 7 characters with exactly two ':'.
bool clock_text_fits(const std::string& text) { return text.size() <= 7 && CountChar(text, ':') == 2; }

bool all_zero(const std::string& text) { return text.find_first_not_of("0:") == std::string::npos; }

// Kind 4 repeats its last text and echoes what the board reported: both are dropped.
bool kind4_ignores(const std::string& text, const TBoardPos& next) {
  if (text == LastWriteText) return true;
  LastWriteText = text;
  const std::string board = FormatBoardText(next);
  std::lock_guard lock(DriverLock);
  if (board == ReportedBoard || board == TakebackBoard) return true;
  TakebackBoard.clear();
  return false;
}

}  // namespace

void DllWritePosition(const std::string& text) {
  // Step 1. FEN or a board text.
  TBoardPos next;
  if (text.find('/') != std::string::npos && text.find(' ') != std::string::npos) {
    next = ParseFenText(text);
    LastWasFen = true;
  } else {
    next = ParsePos(text);
  }

  // Step 2.
  if (HostKind == 4 && kind4_ignores(text, next)) return;

  std::unique_lock lock(DriverLock);
  // Step 3. The start position.
  if (SameBoardAndSide(next, StartPos)) {
    if (LastQueuedKind == 1) return;
    queue_start_shown();
    LastQueuedKind = 1;
    LastPos = StartPos;
    lock.unlock();
    WakeWorker();
    return;
  }

  // Step 4. The same board: only a FEN can say more (castling rights, en passant).
  if (SameBoard(next, LastPos)) {
    if (!LastWasFen || SamePosition(next, LastPos)) return;
    QueuePosition(FormatPosItem(next));
    lock.unlock();
    WakeWorker();
    return;
  }

  // Step 5. The move that leads there.
  TBoardMove move;
  bool from_start = false;
  bool found = DetectMove(LastPos, next, move, HostKind);
  if (!found) {
    found = from_start = DetectMove(StartPos, next, move, HostKind);
    if (from_start) next.Side = 'b';
  }

  if (!found) {
    // Step 6. No single move explains it: a position to show.
    ResetQueue();
    QueueMove("", TBoardMove{}, FormatPosItem(next));
    LastQueuedKind = 2;
  } else if (from_start || SameBoardAndSide(LastPos, StartPos)) {
    // Step 7. A move from the start position.
    if (LastQueuedKind != 1) queue_start_shown();
    if (!LastWasFen) next.Side = 'b';
    QueueMove(FormatPosItem(StartPos), move, FormatPosItem(next));
    LastQueuedKind = 3;
  } else {
    // Step 8. A move from the last position.
    if (!LastWasFen) {
      bool white = IsWhiteMove(move);
      LastPos.Side = white ? 'w' : 'b';
      next.Side = white ? 'b' : 'w';
    }
    QueueMove(FormatPosItem(LastPos), move, FormatPosItem(next));
    LastQueuedKind = 3;
  }
  LastPos = next;
  lock.unlock();
  WakeWorker();
}

void DllDisplayClockMessage(const std::string& text) {
  // Step 1.
  if (HostKind == 4 || text.empty()) return;

  // Step 2. Activation.
  if (text == "Arena") {
    UpdateSetupAvailable();
    std::lock_guard lock(DriverLock);
    BoardActive = true;
    WakeWorker();
    return;
  }

  // Steps 3 and 4.
  if (text == "eva l" || (text.size() >= 2 && text[1] == ' ')) return;
  if (HostKind != 0) {
    HostKind = 5;
    return;
  }

  // Step 5. Kind 0 asks for the position: answered at once, on this thread, outside the lock.
  if (text.size() == 2 && text[1] == '-') {
    DgtTextCallback stable = Callbacks.StableBoard;
    if (!stable) return;
    TBoardPos last;
    {
      std::lock_guard lock(DriverLock);
      last = LastPos;
    }
    const std::string reply = UseFen ? FormatFenText(last) : FormatBoardText(last);
    stable(reply.c_str());
    return;
  }

  // Step 6. Kind 0: a move text against the last position.
  std::unique_lock lock(DriverLock);
  TBoardMove move;
  ParseMove(text, LastPos, move, 0);
  if (!FormatMove(move).empty()) {
    TBoardPos before = LastPos;
    ApplyMove(move, LastPos);
    if (LastQueuedKind == 0) queue_start_shown();
    QueueMove(FormatPosItem(before), move, FormatPosItem(LastPos));
    LastQueuedKind = 3;
    lock.unlock();
    WakeWorker();
    return;
  }

  // Step 7. Or against the start position: a new game already one move on.
  ParseMove(text, StartPos, move, 0);
  if (FormatMove(move).empty()) return;
  LastPos = StartPos;
  ApplyMove(move, LastPos);
  ResetQueue();
  if (LastQueuedKind != 1) queue_start_shown();
  QueueMove(FormatPosItem(StartPos), move, FormatPosItem(LastPos));
  LastQueuedKind = 3;
  lock.unlock();
  WakeWorker();
}

void DllSetNRun(const std::string& white, const std::string& black, int32_t run) {
  // Steps 1 and 2.
  if (!clock_text_fits(white) || !clock_text_fits(black)) return;
  if (all_zero(white) && all_zero(black) && !(white == "0:00:00" && black == "0:00:00")) return;

  const TClockTime white_time = ParseClock(white);
  const TClockTime black_time = ParseClock(black);
  {
    std::lock_guard lock(DriverLock);
    if (run == 1 || run == 2) {
      // Step 3. Running clocks: an event at every call.
      Clocks.Mode = 2;
      if (Clocks.Fresh == TriFalse) Clocks.Fresh = TriTrue;
      QueueClock(white_time, black_time, run == 1 ? 'w' : 'b');
    } else {
      // Step 4. Stopped clocks: an event only for the first call after a reset.
      Clocks.Mode = 1;
      Clocks.White = white_time;
      Clocks.Black = black_time;
      if (Clocks.Fresh != TriFalse) return;
      Clocks.Fresh = TriTrue;
      QueueClock(white_time, black_time, ' ');
    }
  }
  WakeWorker();
}
