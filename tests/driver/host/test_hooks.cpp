// The test build's window side: thin shims over the functions the GTK window's handlers call,
// and what the GTK window shows, read through its named widgets.
#include "test_hooks.h"

#include <gtk/gtk.h>

#include <mutex>
#include <string>

#include "api/composition.h"
#include "thread/device.h"
#include "thread/gui_api.h"
#include "thread/host_state.h"
#include "thread/settings.h"

#define VELQEL_TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// Never destroyed: a host's thread may still play while another thread exits.
std::string& board_copy = *new std::string;
std::string& marks_copy = *new std::string;

bool on_screen() { return Ports.window && Ports.window != &HeadlessWindow(); }

// The GTK window's widget of that name (the window tests find them the same way).
GtkWidget* find_in(GtkWidget* widget, const char* name) {
  if (g_strcmp0(gtk_widget_get_name(widget), name) == 0) return widget;
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkWidget* found = nullptr;
  for (GList* child = children; child && !found; child = child->next)
    found = find_in(GTK_WIDGET(child->data), name);
  g_list_free(children);
  return found;
}

GtkWidget* window_widget(const char* name) {
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* window = windows; window && !found; window = window->next)
    found = find_in(GTK_WIDGET(window->data), name);
  g_list_free(windows);
  return found;
}

int shown_page_state() {
  GtkWidget* form = window_widget("Form1");
  GtkWidget* pages = window_widget("ALL_Pages");
  if (!form || !pages || !gtk_widget_get_visible(form)) return -1;
  GtkNotebook* notebook = GTK_NOTEBOOK(pages);
  GtkWidget* page = gtk_notebook_get_nth_page(notebook, gtk_notebook_get_current_page(notebook));
  const char* name = page ? gtk_widget_get_name(page) : "";
  static const struct {
    const char* page;
    int state;
  } states[] = {{"POS_page", 0}, {"SET_page", 3}, {"BRD_page", 4}, {"CFG_page", 5}, {"ABT_page", 6}};
  for (const auto& entry : states)
    if (g_strcmp0(name, entry.page) == 0) return entry.state;
  return -1;
}
}  // namespace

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
  GtkWidget* form = window_widget("Form1");
  return form && gtk_widget_get_visible(form) ? 1 : 0;
}

VELQEL_TEST_EXPORT const char* VelTest_Marks(void) {
  marks_copy = ScanMarksSnapshot();
  return marks_copy.c_str();
}

VELQEL_TEST_EXPORT void VelTest_SetConnection(int ms, int fails) {
  std::lock_guard lock(DriverLock);
  OptTimeMs = ms;
  OptFails = fails;
}

VELQEL_TEST_EXPORT int VelTest_Connected(void) { return DeviceConnected() ? 1 : 0; }

VELQEL_TEST_EXPORT void VelTest_RedrawBoard(void) {
  if (!on_screen()) return;
  if (GtkWidget* board = window_widget("BRD_board")) gtk_widget_queue_draw(board);
}
