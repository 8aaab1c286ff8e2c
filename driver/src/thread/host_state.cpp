/*
 * Defines the shared globals declared in host_state.h, clears the callbacks as one group, and
 * derives the set-up switch from the host kind and three of those callbacks.
 */
#include "thread/host_state.h"

#include "var/positions.h"

std::mutex DriverLock;

std::atomic<int32_t> HostKind{1};
std::atomic<bool> DriverStarted{false};
std::atomic<bool> BoardActive{false};
std::atomic<bool> UseFen{false};
std::atomic<bool> SetupAvailable{false};
bool ScreenIs96Dpi = true;
double DpiScale = 1.0;

HostCallbacks Callbacks;
WindowModel FormModel;

// The stores are atomic singly, not together: a reader on another thread can find some pointers
// null and others still set.
void ClearCallbacks() {
  Callbacks.Scan = nullptr;
  Callbacks.StableBoard = nullptr;
  Callbacks.WhiteMoveInput = nullptr;
  Callbacks.BlackMoveInput = nullptr;
  Callbacks.WhiteTakeback = nullptr;
  Callbacks.BlackTakeback = nullptr;
  Callbacks.NewGame = nullptr;
  Callbacks.WClock = nullptr;
  Callbacks.BClock = nullptr;
  Callbacks.StartSetup = nullptr;
  Callbacks.StopSetupWTM = nullptr;
  Callbacks.StopSetupBTM = nullptr;
}

const char* GuiName(int32_t kind) {
  switch (kind) {
    case 0: return "Arena";
    case 1:
    case 2: return "LucasChess";
    case 3: return "Shredder";
    case 4: return "Fritz";
    default: return "the GUI";
  }
}

void UpdateSetupAvailable() {
  // The stored result does not follow its inputs by itself, so this has to run again after
  // HostKind or a set-up callback changes.
  SetupAvailable = SetupAvailableFor(HostKind, Callbacks.StartSetup != nullptr, Callbacks.StopSetupWTM != nullptr,
                                     Callbacks.StopSetupBTM != nullptr);
}
