// The test build's window side: thin shims over the functions the GTK window's handlers call,
// and what the GTK window shows, read through its named widgets.
#include "test_hooks.h"

#include <mutex>
#include <string>

#include "api/composition.h"
#include "thread/device.h"
#include "thread/gui_api.h"
#include "thread/host_state.h"
#include "thread/settings.h"
#include "widget_lookup.h"

// C linkage keeps each name unmangled, so the host's dlsym finds it by its plain name; default
// visibility exports it even in a build that hides symbols.
#define VELQEL_TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// Never destroyed: a host's thread may still play while another thread exits.
std::string& board_copy = *new std::string;
// Backs the pointer VelTest_Marks returns, so the next call overwrites the text an earlier caller
// still holds.
std::string& marks_copy = *new std::string;

// False while no window is set as well as for the headless one, so callers then fall back to
// HeadlessWindow().
bool on_screen() { return Ports.window && Ports.window != &HeadlessWindow(); }

// Gives -1 for a missing or hidden form and for a page outside the table.
int shown_page_state() {
  GtkWidget* form = Find("Form1");
  if (!form || !gtk_widget_get_visible(form)) return -1;
  const std::string name = CurrentPage();
  static const struct {
    const char* page;
    int state;
  } states[] = {{"POS_page", 0}, {"SET_page", 3}, {"BRD_page", 4}, {"CFG_page", 5}, {"ABT_page", 6}};
  for (const auto& entry : states)
    if (name == entry.page) return entry.state;
  return -1;
}
}  // namespace

// The copy is made under the lock but read by the caller after its release; the pointer holds only
// until the next call.
VELQEL_TEST_EXPORT const char* VelTest_Board(void) {
  std::lock_guard lock(DriverLock);
  board_copy = PhysicalBoard;
  return board_copy.c_str();
}

VELQEL_TEST_EXPORT void VelTest_PublishBoard(const char* board) { PublishBoard(board ? board : ""); }

VELQEL_TEST_EXPORT int VelTest_PositionOk(void) { return static_cast<int>(PositionOk()); }

VELQEL_TEST_EXPORT void VelTest_PositionSkip(void) { PositionSkip(); }

VELQEL_TEST_EXPORT int VelTest_ConfigSave(void) {
  SettingsValues values;
  {
    // The lock covers the snapshot alone and is released before ConfigSave runs.
    std::lock_guard lock(DriverLock);
    values = SettingsSnapshot();
  }
  return ConfigSave(values, FormTop, FormLeft) ? 1 : 0;
}

VELQEL_TEST_EXPORT void VelTest_ConnectionDoneRelease(void) { ConnectionDoneRelease(); }

VELQEL_TEST_EXPORT int VelTest_WindowState(void) {
  return on_screen() ? shown_page_state() : HeadlessWindow().last_state();
}

VELQEL_TEST_EXPORT int VelTest_WindowVisible(void) {
  if (!on_screen()) return HeadlessWindow().visible() ? 1 : 0;
  GtkWidget* form = Find("Form1");
  return form && gtk_widget_get_visible(form) ? 1 : 0;
}

VELQEL_TEST_EXPORT const char* VelTest_Marks(void) {
  marks_copy = ScanMarksSnapshot();
  return marks_copy.c_str();
}

VELQEL_TEST_EXPORT void VelTest_SetConnection(int ms, int fails) {
  // One lock spans both writes, so a reader holding it cannot pair the new time with the old
  // failure count.
  std::lock_guard lock(DriverLock);
  OptTimeMs = ms;
  OptFails = fails;
}

VELQEL_TEST_EXPORT int VelTest_Connected(void) { return DeviceConnected() ? 1 : 0; }

VELQEL_TEST_EXPORT int VelTest_OnScreen(void) {
  if (!on_screen()) return -1;
  GtkWidget* form = Find("Form1");
  // A form not yet created counts as unmapped: 0, not -1.
  return form && gtk_widget_get_mapped(form) ? 1 : 0;
}

VELQEL_TEST_EXPORT int VelTest_WorkerRunning(void) { return WorkerRunning ? 1 : 0; }

VELQEL_TEST_EXPORT void VelTest_DuringLoadWork(void (*probe)(void)) { LoadWorkProbe = probe; }

VELQEL_TEST_EXPORT void VelTest_RedrawBoard(void) {
  if (!on_screen()) return;
  // This only queues the draw, so the caller must go on iterating the main loop.
  if (GtkWidget* board = Find("BRD_board")) gtk_widget_queue_draw(board);
}
