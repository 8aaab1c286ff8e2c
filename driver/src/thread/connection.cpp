// The simulated connection with its configurable failures, and the reading of the user's board.
#include <mutex>

#include "thread/device.h"
#include "thread/host_state.h"
#include "thread/platform.h"
#include "thread/settings.h"
#include "thread/worker.h"

void AThread::ConnectionStep() {
  bool requested;
  {
    std::lock_guard lock(DriverLock);
    requested = ConnFlags & ConnRequest;
  }
  if (!requested) return;
  if (!Halted()) RestartConnection();
  std::lock_guard lock(DriverLock);
  ConnFlags &= ~ConnRequest;  // a request made while inactive is used up without an attempt
}

void AThread::RestartConnection() {
  bool requested, save;
  {
    std::lock_guard lock(DriverLock);
    ResetDeviceConnection(Device);
    ConnectStatus = 'f';
    requested = ConnFlags & ConnRequest;
  }
  if (requested) {
    SimulateConnect();
    {
      std::lock_guard lock(DriverLock);
      save = SavePending;
      SavePending = false;
    }
    // Written after every attempt that a save waits for, failed or not.
    if (save) SaveSettings(FormTop, FormLeft);
  }
  if (Halted()) return;
  bool connected;
  {
    std::lock_guard lock(DriverLock);
    connected = Device.Connected;
    if (!connected) ConnectStatus = 'f';
  }
  if (!connected) {
    Device.Command = std::string("z");
  } else {
    Report(19);
    Synchronize();
  }
}

void AThread::SimulateConnect() {
  int32_t duration;
  {
    std::lock_guard lock(DriverLock);
    duration = OptTimeMs;
  }
  const uint64_t start = NowMs();
  while (NowMs() - start <= static_cast<uint64_t>(duration)) {
    if (Halted()) return;  // given up: not an attempt
    Idle();
  }
  ++ConnAttempts;
  std::lock_guard lock(DriverLock);
  if (ConnAttempts > OptFails) {
    ConnectStatus = 'n';
    Device.Connected = 1;
    Device.BoardOnline = 1;
  }
}

void AThread::Disconnect(bool forced) {
  std::lock_guard lock(DriverLock);
  if (Device.Connected && forced) {
    ResetDevice(Device);
    ResetClocks(Clocks);
  }
}

std::string AThread::PollBoard() {
  std::string board;
  {
    std::lock_guard lock(DriverLock);
    if (!Device.Connected) return "";
    if (Device.BoardOnline) Device.Board = PhysicalBoard;  // ReadBoard
    board = Device.Board;
  }
  if (Halted() || board == Device.LastBoard) return "";
  Device.LastBoard = board;
  return board;
}
