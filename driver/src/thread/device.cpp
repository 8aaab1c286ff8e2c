/*
 * Holds the state that the worker, the host's exports and the window share, with the helpers that
 * bring it back to empty. The reset helpers take no lock themselves: StartDriver,
 * RestartConnection and Disconnect call them with DriverLock held, since the window may be reading
 * the same fields.
 */
#include "thread/device.h"

// The boards and the device are never destroyed: the worker and the window may still use them
// while the process exits.
Tdevice& Device = *new Tdevice;
TClockState Clocks;
std::atomic<bool> WaitingForOk{false};
std::atomic<bool> BoardFlipped{false};
std::atomic<bool> NewGamePending{false};
std::atomic<bool> MovesPlayed{false};
bool SkipPressed = false;
uint8_t ConnFlags = 0;
char ConnectStatus = 'n';
int32_t ConnAttempts = 0;
bool SavePending = true;
int32_t WrongCount = 0;
std::string& PhysicalBoard = *new std::string(64, '.');
std::atomic<bool> WorkerRunning{false};
std::string& ScanMarks = *new std::string(64, '.');
std::string& ScannedBoard = *new std::string(64, '.');
std::string& BoardBeforeMove = *new std::string(64, '.');
bool BeforeIsStart = false;
std::string& PublishedMarks = *new std::string(64, '.');

void ResetDeviceConnection(Tdevice& device) {
  device.Connected = 0;
  device.Synced = 0;
  device.BoardOnline = 0;
  FillDots(device.Board);
  FillDots(device.LastBoard);
  device.Side = 'w';
}

void ResetDevice(Tdevice& device) {
  ResetDeviceConnection(device);
  device.Command.clear();
}

void ToggleDeviceSide(Tdevice& device) { device.Side = device.Side == 'w' ? 'b' : 'w'; }

void ResetClocks(TClockState& clocks) {
  clocks.Mode = 0;
  clocks.Fresh = TriFalse;
  ClearTime(clocks.White);
  ClearTime(clocks.Black);
}

void ClearTime(TClockTime& time) { time = TClockTime{}; }

// Assigning replaces the whole text, so a board of any length comes back to exactly 64 empty
// squares.
void FillDots(std::string& board) { board.assign(64, '.'); }
