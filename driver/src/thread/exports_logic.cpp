/*
 * Learns from the calls a host makes which kind of host it is, and starts, wakes or stops the
 * driver to suit. HostKind carries that from call to call, so their order matters: a later show,
 * hide or exit acts on the kind set before it. Callbacks stored here are called by DispatchEvent,
 * while positions go to the worker through the ring.
 */
#include "thread/exports_logic.h"

#include <cmath>
#include <mutex>
#include <string>

#include "thread/board_exports.h"
#include "thread/driver_control.h"
#include "thread/host_queue.h"
#include "thread/host_state.h"
#include "thread/text_util.h"
#include "thread/worker.h"

namespace {

constexpr const char* driver_version = "1.2.1";

void activate_board() {
  {
    std::lock_guard lock(DriverLock);
    BoardActive = true;
  }
  WakeWorker();
}

template <typename Slot, typename Function>
void store_unless_nil(Slot& slot, Function f) {
  if (f) slot = f;
}

}  // namespace

int64_t DllGetVersion() {
  HostKind = 2;
  const std::string version = driver_version;
  // For "1.2.1" the text before the first dot is "1", which gives 1; anything below 1 is raised to
  // 1.
  const long major = std::lround(StrToFloatOr0(version.substr(0, version.find('.'))));
  return major < 1 ? 1 : major;
}

void DllInit() {
  HostKind = 4;
  LazyStart();
}

void DllExit() {
  if (HostKind == 4) StopDriver();
}

void DllShowDialog() {
  if (!DriverStarted) {
    LazyStart();  // the activation takes effect on a later call
    return;
  }
  const int32_t kind = HostKind;
  if (kind == 4) return;
  if (kind == 1) {
    {
      std::lock_guard lock(DriverLock);
      // An empty Prev makes this a position to show; LastPos changes under the same lock, so it
      // matches what the ring holds.
      QueueMove("", TBoardMove{}, FormatPosItem(StartPos));
      BoardActive = true;
      LastPos = StartPos;
    }
    LastQueuedKind = 1;
    WakeWorker();
    return;
  }
  activate_board();
}

void DllHideDialog() {
  if (HostKind != 4) StopDriver();
}

void DllUseFen(bool use_fen) { UseFen = use_fen; }

void DllRegisterScan(DgtTextCallback f) {
  // Kept only for kind 4, so DllInit has to come before this call.
  if (f && HostKind == 4) Callbacks.Scan = f;
}

void DllRegisterStableBoard(DgtTextCallback f) {
  if (!f) return;
  if (HostKind != 4) HostKind = 0;
  const bool first = Callbacks.StableBoard == nullptr;
  // Has to come before the queueing below: StartDriver resets the ring and LastPos, and would wipe
  // the start position.
  LazyStart();
  Callbacks.StableBoard = f;
  if (!first) return;
  {
    std::lock_guard lock(DriverLock);
    LastPos = StartPos;
    ResetQueue();
    QueueMove("", TBoardMove{}, FormatPosItem(StartPos));
  }
  LastQueuedKind = 1;
  WakeWorker();
}

void DllRegisterWhiteMoveInput(DgtTextCallback f) { store_unless_nil(Callbacks.WhiteMoveInput, f); }
void DllRegisterBlackMoveInput(DgtTextCallback f) { store_unless_nil(Callbacks.BlackMoveInput, f); }
void DllRegisterWhiteTakeback(DgtPlainCallback f) { store_unless_nil(Callbacks.WhiteTakeback, f); }
void DllRegisterBlackTakeback(DgtPlainCallback f) { store_unless_nil(Callbacks.BlackTakeback, f); }
void DllRegisterNewGame(DgtTextCallback f) { store_unless_nil(Callbacks.NewGame, f); }
void DllRegisterWClock(DgtTextCallback f) { store_unless_nil(Callbacks.WClock, f); }
void DllRegisterBClock(DgtTextCallback f) { store_unless_nil(Callbacks.BClock, f); }
void DllRegisterStartSetup(DgtPlainCallback f) { store_unless_nil(Callbacks.StartSetup, f); }

void DllRegisterStopSetupWTM(DgtTextCallback f) {
  store_unless_nil(Callbacks.StopSetupWTM, f);
  if (HostKind != 4) HostKind = 3;  // a nil pointer names the host all the same
}

void DllRegisterStopSetupBTM(DgtTextCallback f) {
  if (!f) return;
  Callbacks.StopSetupBTM = f;
  UpdateSetupAvailable();
}

void DllRegisterStatus(DgtTextCallback f) {
  if (f) LazyStart();
}

void DllRegisterBlackMoveNow(DgtPlainCallback f) {
  // DllRegisterStopSetupWTM sets kind 3, so it has to be called first for this one to activate the
  // board.
  if (f && HostKind == 3) activate_board();
}
