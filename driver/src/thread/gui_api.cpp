/*
 * Carries the window's buttons and board edits into the state the worker reads. Shared fields
 * change under DriverLock, and the worker is woken only after the lock is released, so it does not
 * wake just to wait for it.
 */
#include "thread/gui_api.h"

#include <mutex>

#include "rules/rules.h"
#include "thread/board_exports.h"
#include "thread/device.h"
#include "thread/host_state.h"
#include "thread/settings_save.h"
#include "thread/worker.h"

void PublishBoard(const std::string& board) {
  if (board.size() != 64) return;
  {
    std::lock_guard lock(DriverLock);
    PhysicalBoard = board;
  }
  WakeWorker();
}

void PublishBoardView(const std::string& view) {
  std::string board = view;
  // Undoes the turn that board_page_view made, so PhysicalBoard keeps the user's own orientation.
  if (BoardFlipped) ReverseText(board);
  PublishBoard(board);
}

PositionOkResult PositionOk() {
  PositionOkResult result;
  {
    std::lock_guard lock(DriverLock);
    // With OptWrong at 2 the first two presses are refused and the third releases the worker; the
    // count is not reset here, so later presses release it at once.
    if (WrongCount >= OptWrong) {
      SkipPressed = false;
      WaitingForOk = false;
      result = PositionOkResult::Released;
    } else {
      ++WrongCount;
      result = Device.Connected ? PositionOkResult::RefusedConnected : PositionOkResult::RefusedNotConnected;
    }
  }
  WakeWorker();
  return result;
}

void PositionSkip() {
  {
    std::lock_guard lock(DriverLock);
    SkipPressed = true;
    WaitingForOk = false;
    ReportedBoard.clear();
  }
  WakeWorker();
}

bool SetupOk(const std::string& board, bool setup_flipped) {
  if (board.size() != 64 || !IsLegalSetup(board)) return false;
  {
    std::lock_guard lock(DriverLock);
    WaitingForOk = false;
    BoardFlipped = setup_flipped;
  }
  WakeWorker();
  return true;
}

bool ConfigSave(const SettingsValues& values, int32_t top, int32_t left) {
  bool pending;
  {
    std::lock_guard lock(DriverLock);
    // Without a connection the save becomes a request, and RestartConnection writes the file after
    // the attempt; with one, the file is written below and SavePending is cleared.
    pending = !Device.Connected;
    if (pending) ConnFlags |= ConnRequest;
    SavePending = pending;
    LoadedSettings loaded;
    loaded.Options = values;
    loaded.Top = top;
    loaded.Left = left;
    ApplySettings(loaded);
  }
  if (pending) {
    WakeWorker();
    return true;
  }
  SaveSettingsSnapshot(top, left);
  return false;
}

void ConnectionDoneRelease() {
  {
    std::lock_guard lock(DriverLock);
    WaitingForOk = false;
  }
  WakeWorker();
}

std::string ScanMarksSnapshot() { return PublishedScanMarks(); }

bool DeviceConnected() {
  std::lock_guard lock(DriverLock);
  return Device.Connected;
}

bool BoardIsFlipped() { return BoardFlipped; }
