#include "api/composition.h"

#include <mutex>
#include <utility>

#include "api/glib_timer.h"
#include "fpgui/form.h"
#include "thread/driver_control.h"
#include "thread/platform.h"

namespace {

// Never destroyed: the host's loop may still hold the timer and a worker may still run when the
// process exits without a stop.
GlibTimer* timer = new GlibTimer;
PosixPlatform* platform = new PosixPlatform;
RecordingWindow* headless_window = new RecordingWindow;
TForm1* board_window = new TForm1;
std::once_flag loaded;

// The window on the screen when GTK finds a display, else the headless one.
WindowPort* ChooseWindow() {
  if (board_window->build()) return board_window;
  return headless_window;
}

}  // namespace

void (*LoadWorkProbe)() = nullptr;

RecordingWindow& HeadlessWindow() { return *headless_window; }

void EnsureLibraryLoaded() {
  std::call_once(loaded, [] {
    Ports.window = ChooseWindow();
    Ports.timer = timer;
    Ports.platform = platform;
    LibraryMainBlock();
    if (auto probe = std::exchange(LoadWorkProbe, nullptr)) probe();
  });
}
