// What the driver knows of its host: which GUI calls (HostKind), the switches that gate the
// driver, the host's callbacks, the one lock, and the window fields the worker shares.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "dgtdll.h"

// The one lock over state shared by exports, window and worker. Never held while waiting for
// another thread, and never around a call into the window or the host (it is not recursive).
extern std::mutex DriverLock;

// Which GUI is calling: 0 Arena, 1 LucasChess (initial), 2 LucasChess (GetVersion), 3 Shredder,
// 4 Fritz, 5 another GUI. Written on the host's thread, read by the worker.
extern std::atomic<int32_t> HostKind;
extern std::atomic<bool> DriverStarted;  // set by the lazy start, cleared by the ending worker
extern std::atomic<bool> BoardActive;    // set/cleared under DriverLock
extern std::atomic<bool> UseFen;
extern std::atomic<bool> SetupAvailable;
extern bool ScreenIs96Dpi;  // host thread only
extern double DpiScale;     // host thread only

// The twelve host callbacks; cleared by every stop.
struct HostCallbacks {
  std::atomic<DgtTextCallback> Scan{nullptr};
  std::atomic<DgtTextCallback> StableBoard{nullptr};
  std::atomic<DgtTextCallback> WhiteMoveInput{nullptr};
  std::atomic<DgtTextCallback> BlackMoveInput{nullptr};
  std::atomic<DgtPlainCallback> WhiteTakeback{nullptr};
  std::atomic<DgtPlainCallback> BlackTakeback{nullptr};
  std::atomic<DgtTextCallback> NewGame{nullptr};
  std::atomic<DgtTextCallback> WClock{nullptr};
  std::atomic<DgtTextCallback> BClock{nullptr};
  std::atomic<DgtPlainCallback> StartSetup{nullptr};
  std::atomic<DgtTextCallback> StopSetupWTM{nullptr};
  std::atomic<DgtTextCallback> StopSetupBTM{nullptr};
};
extern HostCallbacks Callbacks;

void ClearCallbacks();

// The window's fields that the worker and the start and stop code read or write too; the
// window keeps everything else of itself.
struct WindowModel {
  std::atomic<bool> Flipped{false};       // boards drawn turned round (Black at the bottom)
  std::atomic<bool> SetupFlipped{false};  // orientation declared for a set-up board
  std::atomic<bool> DriverActive{false};  // while set the window refuses to close
  std::atomic<bool> WindowUp{false};      // the window is built; the worker acts only then
  std::atomic<char> SideToMove{'w'};      // side-to-move marker shown on the pages
};
extern WindowModel FormModel;

// The GUI name of a host kind, as the window's close refusal shows it.
const char* GuiName(int32_t kind);

// Set-up from the board is possible for kind 0, or when all three set-up callbacks are known.
void UpdateSetupAvailable();
