#include "thread/worker.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>

#include "rules/rules.h"
#include "sync/sync_ring.h"
#include "thread/board_exports.h"
#include "thread/device.h"
#include "thread/driver_control.h"
#include "thread/host_queue.h"
#include "thread/host_state.h"
#include "thread/scanner.h"
#include "thread/text_util.h"

namespace {

constexpr int history_step = 150;
constexpr auto idle_slice = std::chrono::milliseconds(10);

// Never destroyed, as all state the worker reads: the worker may still run while the process
// exits.
const Thist& cleared = *new Thist{};

struct WakeSignal {
  std::mutex mutex;
  std::condition_variable signal;
  bool requested = false;
};
// Never destroyed; a forked child builds a fresh one over it (RenewWakeSignal).
WakeSignal& wake = *new WakeSignal;

// The key of a position item: its run-length board, with the side to move once FEN is in use.
std::string item_key(const std::string& item) {
  size_t bar = item.find('_');
  if (bar == std::string::npos) return item;
  size_t length = bar + 1 + (LastWasFen ? 1 : 0);
  return item.substr(0, length);
}

}  // namespace

void WakeWorker() {
  {
    std::lock_guard lock(wake.mutex);
    wake.requested = true;
  }
  wake.signal.notify_all();
}

void RenewWakeSignal() { new (&wake) WakeSignal; }

std::string PublishedScanMarks() {
  std::lock_guard lock(DriverLock);
  return PublishedMarks;
}

AThread::AThread() : History(history_step + 1), gate_(terminated_) {}

void AThread::Terminate() {
  terminated_ = true;
  gate_.Wake();
  WakeWorker();
}

bool AThread::Halted() const { return terminated_ || !BoardActive; }

void AThread::Idle() {
  std::unique_lock lock(wake.mutex);
  wake.signal.wait_for(lock, idle_slice, [&] { return wake.requested || terminated_.load(); });
  wake.requested = false;
}

bool AThread::Synchronize() { return gate_.Synchronize(); }

void AThread::SynchronizeIfPending() {
  if (SyncCount > 0) Synchronize();
}

void AThread::Report(int32_t code, const std::string& text) {
  if (SyncCount == SyncCapacity) Synchronize();  // never lose an event to the overwrite
  PushSync(code, text);
}

void AThread::RequireConfirmation() {
  std::lock_guard lock(DriverLock);
  WaitingForOk = true;
}

std::string AThread::PositionText(const TBoardPos& pos) const {
  return UseFen ? FormatFenText(pos) : FormatBoardText(pos);
}

void AThread::SetHistory(const TBoardPos& first) {
  HistCount = 1;
  ClearHistEntry(History[1]);
  History[1].PosItem = FormatPosItem(first);
}

void AThread::AppendHistory(const TBoardMove& move) {
  if (HistCount + 1 > HistCapacity()) History.resize(History.size() + history_step);
  Thist& entry = History[++HistCount];
  ClearHistEntry(entry);
  entry.Move = move;
  entry.PosItem = FormatPosItem(Pos);
  std::lock_guard lock(DriverLock);
  entry.WhiteTime = Clocks.White;
  entry.BlackTime = Clocks.Black;
  entry.TimeValid = TriIsTrue(TriAnd(TriOf(Clocks.Mode == 1), Clocks.Fresh));
}

void AThread::Execute() {
  {
    std::lock_guard lock(DriverLock);
    WorkerRunning = true;
    ConnFlags |= ConnRequest;  // every start asks for a connection
  }
  InitMailbox();

  while (!terminated_) {
    if (!Pass()) Idle();
  }

  bool connected, online;
  {
    std::lock_guard lock(DriverLock);
    connected = Device.Connected;
    online = Device.BoardOnline;
  }
  if (connected) ClearScanMarks();
  if (connected && online) {
    Disconnect(true);
    WaitMs(300);
  }
  std::lock_guard lock(DriverLock);
  Pos = StartPos;
  ResetQueue();
  DriverStarted = false;
  WorkerRunning = false;
}

// One pass; false when it found nothing to do, so the loop may rest a slice.
bool AThread::Pass() {
  // Step 1.
  if (!BoardActive || !FormModel.WindowUp) return false;

  // Step 2.
  ConnectionStep();
  if (Halted()) return true;

  // Step 3. Look at the board.
  if (Device.Command.empty()) {
    const Thist& previous = HistCount >= 2 ? History[HistCount - 1] : cleared;
    const Thist& current = HistCount >= 1 ? History[HistCount] : cleared;
    ScanBoard(previous, current, Pos);
    if (Halted()) return true;
  }

  // Step 4.
  bool acted = false;
  if (!Device.Command.empty()) {
    HandleCommand();
    acted = true;
    if (Halted()) return true;
  }

  // Step 5. Nothing is taken from the host while the user must confirm.
  if (WaitingForOk) {
    Device.Command.clear();
    return acted;
  }

  // Step 6.
  char kind;
  TBoardPos prev, next;
  TBoardMove move;
  TClockTime white, black;
  char run_side = ' ';
  {
    std::lock_guard lock(DriverLock);
    if (QueueCount == 0) return acted;
    peeked_ = PeekQueue(kind, prev, move, next, white, black, run_side);
  }

  // Step 7.
  switch (kind) {
    case 't': ClockEvent(white, black, run_side); break;
    case 'f': CastlingUpdate(next); break;
    case 'm':
      if (SameBoard(prev, EmptyPos()))
        ShowHostPosition(next);
      else
        HostMove(prev, move, next);
      break;
    default: {
      std::lock_guard lock(DriverLock);
      DropPeeked();
    }
  }
  return true;
}

void AThread::ClockEvent(const TClockTime& white, const TClockTime& black, char run_side) {
  int32_t mode;
  bool fresh;
  TClockTime clock_white, clock_black;
  {
    std::lock_guard lock(DriverLock);
    mode = Clocks.Mode;
    if (mode == 0) {
      DropPeeked();  // the clocks were reset by a confirmation or a set-up
      return;
    }
    fresh = Clocks.Fresh == TriTrue;
    Clocks.Fresh = TriTaken;
    Clocks.White = white;
    Clocks.Black = black;
    clock_white = Clocks.White;
    clock_black = Clocks.Black;
    DropPeeked();
  }
  if (HistCount == 0) return;

  auto set_times = [&](Thist& entry) {
    entry.WhiteTime = clock_white;
    entry.BlackTime = clock_black;
    entry.TimeValid = 1;
  };
  set_times(History[HistCount]);
  if (mode == 1 && fresh) {
    for (int i = 1; i < HistCount && !History[i].TimeValid; ++i) set_times(History[i]);
  } else if (mode == 2 && fresh && HistCount > 1) {
    for (int i = 1; i < HistCount; ++i) set_times(History[i]);
  } else if (mode == 2 && !fresh && HistCount > 1) {
    Thist& before = History[HistCount - 1];
    if (!before.TimeValid) {
      if (run_side == 'w')
        before.WhiteTime = clock_white;
      else
        before.BlackTime = clock_black;
      before.TimeValid = 1;
    }
  }
}

void AThread::CastlingUpdate(const TBoardPos& next) {
  if (SameBoardAndSide(next, Pos)) {
    Pos.WhiteOO = next.WhiteOO;
    Pos.WhiteOOO = next.WhiteOOO;
    Pos.BlackOO = next.BlackOO;
    Pos.BlackOOO = next.BlackOOO;
    Pos.EpSquare = next.EpSquare;
    PosChanged = true;
  }
  std::lock_guard lock(DriverLock);
  DropPeeked();
}

void AThread::ShowHostPosition(const TBoardPos& next) {
  // Step 1. Kind 4 sends the start position after a new game made on the board.
  if (HostKind == 4 && NewGamePending && SameBoardAndSide(next, StartPos)) {
    {
      std::lock_guard lock(DriverLock);
      DropPeeked();
    }
    NewGamePending = false;
    return;
  }

  // Step 2. A position of this game: a takeback by the host, or a return to an earlier one.
  if (HistCount == 0) {
    Pos = next;
  } else {
    const std::string key = item_key(FormatPosItem(next));
    if (HistCount >= 2 && key == item_key(History[HistCount - 1].PosItem)) {
      {
        std::lock_guard lock(DriverLock);
        DropPeeked();
      }
      if (HostKind == 4) return;  // the takeback was the driver's own report
      MarkTakeback(History[HistCount]);
      PostBoardPage('U');
      Pos = next;
      --HistCount;
      PosChanged = true;
      Device.Command.clear();
      return;
    }
    int found = 0;
    for (int r = HistCount; r >= 1 && !found; --r)
      if (item_key(History[r].PosItem) == key) found = r;
    if (found) {
      HistCount = found;
      Pos = ParsePosItem(History[found].PosItem);
    } else {
      Pos = next;
      HistCount = 0;
    }
  }

  // Steps 3 and 4. The user sets it up and confirms.
  {
    std::lock_guard lock(DriverLock);
    DropPeeked();
    WaitingForOk = true;
  }
  Report(SameBoardAndSide(Pos, StartPos) ? 12 : 13);
  Synchronize();
  if (Halted()) return;

  // Step 5.
  WaitForBoard(Pos);
  if (Halted()) return;

  // Step 6. The user may have changed the side to move on the Position page.
  const char side = FormModel.SideToMove;
  if (side != Pos.Side) {
    Pos.Side = side;
    std::lock_guard lock(DriverLock);
    LastPos = Pos;
  }

  // Step 7.
  PostBoardPage('S');
  PosChanged = true;
  Device.Command.clear();
}

void AThread::HostMove(const TBoardPos& prev, const TBoardMove& move, const TBoardPos& next) {
  // Step 1. The board does not show the position before the move.
  if (!SameBoard(prev, Pos)) {
    if (HostKind == 4 && SameBoard(next, Pos)) {
      {
        std::lock_guard lock(DriverLock);
        DropPeeked();
      }
      PosChanged = true;
      Device.Command.clear();
      return;
    }
    Pos = prev;
    RequireConfirmation();
    Report(14);
    Synchronize();
    if (Halted()) return;
    HistCount = 0;
    WaitForBoard(Pos);
    if (Halted()) return;
    PostBoardPage('S');
    PosChanged = true;
    Device.Command.clear();
    return;  // the event stays: a later pass carries the move out
  }

  // Step 2. The user carries the move out.
  ScanState = 0;
  WaitForMove(move, Pos);
  if (Halted()) return;

  // Step 3.
  if (Device.Command == "s") return;

  // Step 4.
  {
    std::lock_guard lock(DriverLock);
    DropPeeked();
  }
  NewGamePending = false;
  MovesPlayed = true;
  ApplyMove(move, Pos);
  AppendHistory(move);

  // Steps 5 and 6.
  if (HostKind == 4) Report(IsWhiteMove(move) ? 1 : 2, FormatMove(move));
  Report(5, PositionText(Pos));

  // Step 7.
  if (!Halted()) SynchronizeIfPending();
  PosChanged = true;
}
