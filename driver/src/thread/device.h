// The simulated board and the flags the worker shares with the exports and the window. Each
// field says who may touch it: "lock" means read and written under DriverLock; atomics are the
// single flags one thread sets and another tests.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "thread/text_util.h"
#include "var/positions.h"

struct Tdevice {
  uint8_t Connected = 0;    // lock
  uint8_t Synced = 0;       // lock
  uint8_t BoardOnline = 0;  // lock
  std::string Board = std::string(64, '.');      // lock; the board last copied from PhysicalBoard
  std::string LastBoard = std::string(64, '.');  // worker: the board PollBoard last returned
  char Side = 'w';                               // worker
  std::string Command;                           // worker: the next command for HandleCommand
};
extern Tdevice& Device;

struct TClockState {
  int32_t Mode = 0;  // 0 no clocks, 1 stopped, 2 running
  TTriBool Fresh = TriFalse;
  TClockTime White;
  TClockTime Black;
};
extern TClockState Clocks;  // lock

extern std::atomic<bool> WaitingForOk;    // set by the worker, cleared by OK/Skip; written under lock
extern std::atomic<bool> BoardFlipped;    // the user's board is turned round; written under lock
extern std::atomic<bool> NewGamePending;  // worker
extern std::atomic<bool> MovesPlayed;     // worker
extern bool SkipPressed;                  // lock
extern uint8_t ConnFlags;                 // lock; bit 0x40: a connection is requested
extern char ConnectStatus;                // lock; 'n' or 'f'
extern int32_t ConnAttempts;              // worker; never reset while loaded
extern bool SavePending;                  // lock
extern int32_t WrongCount;                // lock
extern std::string& PhysicalBoard;        // lock; the on-screen board as the user edits it
extern std::atomic<bool> WorkerRunning;

// The worker's scanning state (worker only, reset by StartDriver before a worker runs).
extern std::string& ScanMarks;        // one mark letter per square, '.' for none
extern std::string& ScannedBoard;     // the board last polled in set-up mode
extern std::string& BoardBeforeMove;  // the board of the position being watched
extern bool BeforeIsStart;            // BoardBeforeMove is the start board
extern std::string& PublishedMarks;   // lock: the copy of ScanMarks the window may read

constexpr uint8_t ConnRequest = 0x40;

// Disconnected, both boards empty and the side back to White; the pending command is kept.
void ResetDeviceConnection(Tdevice& device);
void ResetDevice(Tdevice& device);
void ToggleDeviceSide(Tdevice& device);
void ResetClocks(TClockState& clocks);
void ClearTime(TClockTime& time);
void FillDots(std::string& board);
