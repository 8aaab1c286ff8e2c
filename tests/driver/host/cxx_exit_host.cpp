// A C++ host that wraps the driver in a global object whose destructor stops it, as a GUI's
// board class may. The object is built before main, so its destructor runs after everything
// registered later: anything the library registers for the exit when it is loaded or first
// used. The test host runs it in a child as one of its exit tries.
//
//   cxx_exit_host LIBRARY ANNOUNCEMENT_FD VARIANT
//
// Variant 0: Arena activates the driver, which asks to confirm the start position; 1: the user
// also confirms and plays e2-e4. main writes a byte to the descriptor and returns 42; it prints
// only when the session itself goes wrong.
#include <dlfcn.h>
#include <glib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dgtdll.h"
#include "test_hooks.h"

namespace {

constexpr int host_exit_code = 42;
constexpr char after_e4[] = "rnbqkbnrpppppppp20P11PPPP1PPPRNBQKBNR";

void* library = nullptr;

template <typename Function>
Function* resolve(Function*, const char* name) {
  void* found = dlsym(library, name);
  if (!found) {
    std::fprintf(stderr, "missing export %s\n", name);
    std::exit(1);
  }
  return reinterpret_cast<Function*>(found);
}
#define RESOLVE(name) resolve(&name, #name)

// The host's board: stopped when the host's statics go.
class BoardDriver {
 public:
  ~BoardDriver() {
    if (hide_) hide_();
  }
  void Load(const char* path) {
    library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      std::fprintf(stderr, "dlopen: %s\n", dlerror());
      std::exit(1);
    }
    hide_ = RESOLVE(_DGTDLL_HideDialog);
  }

 private:
  decltype(&_DGTDLL_HideDialog) hide_ = nullptr;
};
BoardDriver board_driver;

std::string& stable_boards = *new std::string;
void on_stable(const char* text) { stable_boards += std::string(text) + "\n"; }

void pump_until(bool (*done)(), const char* what) {
  const gint64 deadline = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
  while (!done()) {
    if (g_get_monotonic_time() > deadline) {
      std::fprintf(stderr, "no %s\n", what);
      std::exit(1);
    }
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    g_usleep(1000);
  }
}

decltype(&VelTest_WindowState) window_state = nullptr;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s LIBRARY ANNOUNCEMENT_FD VARIANT\n", argv[0]);
    return 2;
  }
  board_driver.Load(argv[1]);
  const int announcement = std::atoi(argv[2]);
  const bool play = std::atoi(argv[3]) == 1;
  window_state = RESOLVE(VelTest_WindowState);

  RESOLVE(_DGTDLL_RegisterStableBoardFunc)(on_stable);
  RESOLVE(VelTest_SetConnection)(5, 0);
  RESOLVE(_DGTDLL_DisplayClockMessage)("Arena");
  pump_until([] { return window_state() == 0; }, "Position page");
  // Under a display the window is the GTK one, on the screen.
  if (const char* display = std::getenv("DISPLAY"); display && *display && RESOLVE(VelTest_OnScreen)() != 1) {
    std::fprintf(stderr, "the window is not on the screen\n");
    return 1;
  }
  if (play) {
    if (RESOLVE(VelTest_PositionOk)() != 0) return 1;
    pump_until([] { return window_state() == 4; }, "Board page");
    char board[65];
    std::snprintf(board, sizeof board, "%s", RESOLVE(VelTest_Board)());
    board[36] = 'P';  // e4
    board[52] = '.';  // e2
    RESOLVE(VelTest_PublishBoard)(board);
    pump_until([] { return stable_boards.find(std::string(after_e4) + "\n") != std::string::npos; },
               "StableBoard after e2-e4");
  }
  if (write(announcement, "x", 1) != 1) return 1;
  return host_exit_code;
}
