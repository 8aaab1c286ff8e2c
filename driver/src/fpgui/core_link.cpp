#include "fpgui/core_link.h"

#include <mutex>

#include "thread/board_exports.h"
#include "thread/device.h"
#include "thread/host_state.h"
#include "thread/settings.h"
#include "thread/settings_save.h"
#include "thread/worker.h"
#include "var/board_edit.h"

void PublishBoard(const std::string& board, bool turn) {
  if (board.size() != 64) return;
  {
    std::lock_guard lock(DriverLock);
    PhysicalBoard = turn ? TurnedBoard(board) : board;
  }
  WakeWorker();
}

ConfirmOutcome ConfirmPosition() {
  ConfirmOutcome outcome = ConfirmOutcome::Released;
  {
    std::lock_guard lock(DriverLock);
    if (WrongCount < OptWrong) {
      ++WrongCount;
      outcome = Device.Connected ? ConfirmOutcome::RefusedConnected : ConfirmOutcome::RefusedNotConnected;
    } else {
      SkipPressed = false;
      WaitingForOk = false;
    }
  }
  if (outcome == ConfirmOutcome::Released) WakeWorker();
  return outcome;
}

void SkipPosition() {
  {
    std::lock_guard lock(DriverLock);
    SkipPressed = true;
    WaitingForOk = false;
    ReportedBoard.clear();
  }
  WakeWorker();
}

void AcceptSetup(bool setup_flipped) {
  {
    std::lock_guard lock(DriverLock);
    WaitingForOk = false;
    BoardFlipped = setup_flipped;
  }
  WakeWorker();
}

void ReleaseWait() {
  {
    std::lock_guard lock(DriverLock);
    WaitingForOk = false;
  }
  WakeWorker();
}

bool DeviceConnected() {
  std::lock_guard lock(DriverLock);
  return Device.Connected != 0;
}

std::string ScanMarksCopy() { return PublishedScanMarks(); }

MarkColours CurrentMarkColours() {
  MarkColours colours{};
  std::lock_guard lock(DriverLock);
  for (int row = 1; row <= 6; ++row) colours[row - 1] = OptColours[row];
  return colours;
}

ConfigValues CurrentConfig() {
  std::lock_guard lock(DriverLock);
  ConfigValues values;
  values.fails = OptFails;
  values.time_seconds = OptTimeMs / 1000;
  values.wrong = OptWrong;
  values.show_check = OptShowCheck != 0;
  values.show_possible = OptShowPoss != 0;
  for (int row = 1; row <= 6; ++row) values.colours[row - 1] = OptColours[row];
  return values;
}

bool StoreConfig(const ConfigValues& values, int top, int left) {
  // The position first: a worker woken by the request below saves it with the options.
  FormTop = top;
  FormLeft = left;
  bool pending;
  {
    std::lock_guard lock(DriverLock);
    pending = !Device.Connected;
    if (pending) ConnFlags |= ConnRequest;
    SavePending = pending;
    OptFails = values.fails;
    OptTimeMs = values.time_seconds * 1000;
    OptWrong = values.wrong;
    OptShowCheck = values.show_check ? 1 : 0;
    OptShowPoss = values.show_possible ? 1 : 0;
    for (int row = 1; row <= 6; ++row) OptColours[row] = static_cast<std::uint8_t>(values.colours[row - 1]);
  }
  if (pending)
    WakeWorker();
  else
    SaveSettingsSnapshot(top, left);
  return pending;
}
