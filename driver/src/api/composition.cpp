#include "api/composition.h"

#include <mutex>

#include "api/glib_timer.h"
#include "fpgui/form.h"
#include "thread/driver_control.h"
#include "thread/platform.h"
#include "thread/recording_window.h"

namespace {
// Never destroyed: the host's loop may still hold the timer and a worker may still run when the
// process exits without a stop.
GlibTimer* timer = new GlibTimer;
PosixPlatform* platform = new PosixPlatform;
RecordingWindow* headless_window = new RecordingWindow;
TForm1* board_window = new TForm1;
std::once_flag loaded;
}  // namespace

void EnsureLibraryLoaded() {
  std::call_once(loaded, [] {
    // The window on the screen when GTK finds a display, else the headless one.
    Ports.window = board_window->build() ? static_cast<WindowPort*>(board_window) : headless_window;
    Ports.timer = timer;
    Ports.platform = platform;
    LibraryMainBlock();
  });
}
