/*
 * Lets a test act as the host program of the driver library and look at its GTK window. Load opens
 * a copy of the library in a temporary folder; StartBoard writes the settings there and registers
 * callbacks, which append to a log that tests read through Calls and Called. GTK handles events
 * and timers only while its main loop runs, so an action is followed by PumpUntil or Pump before
 * its effect is checked. The other helpers find widgets by name, measure their pixels in
 * off-screen pictures, and send clicks.
 */
#include "gui_host.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace gui_host {
namespace {

using TextCallback = void (*)(const char*);
using PlainCallback = void (*)();

// Set once by Load and not closed again, so the library keeps its state from one test to the next
// within a process.
void* library = nullptr;
std::string folder;
std::vector<std::string> calls;

// The cast is unchecked, so F has to match the export's real signature. A missing name aborts,
// because a recorded failure alone would let the caller go on and call through null.
template <typename F>
F symbol(const char* name) {
  void* found = dlsym(library, name);
  if (!found) {
    ADD_FAILURE() << "missing export " << name;
    std::abort();
  }
  return reinterpret_cast<F>(found);
}

// A std::string must not be built from a null pointer, hence the (null) text. The copy lets the
// entry outlive the callback's argument.
void record(const char* name, const char* text) { calls.push_back(std::string(name) + ":" + (text ? text : "(null)")); }

void on_stable_board(const char* text) { record("StableBoard", text); }
void on_white_move(const char* text) { record("WhiteMoveInput", text); }
void on_black_move(const char* text) { record("BlackMoveInput", text); }
void on_new_game(const char* text) { record("NewGame", text); }
void on_start_setup() { record("StartSetup", ""); }

// Records a failure but still returns null, so callers have to test the result. Find is used
// directly where a missing widget is an acceptable answer.
GtkWidget* must_find(const char* name) {
  GtkWidget* widget = Find(name);
  if (!widget) ADD_FAILURE() << "no widget " << name;
  return widget;
}

// The widget as it draws itself on white, the size of its allocation; null when there is none.
cairo_surface_t* draw_on_white(const char* name) {
  GtkWidget* widget = must_find(name);
  if (!widget) return nullptr;
  const GtkAllocation area = Allocation(name);
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, area.width, area.height);
  cairo_t* cr = cairo_create(picture);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  gtk_widget_draw(widget, cr);
  cairo_destroy(cr);
  // Finishes pending drawing before grey_level reads the picture's memory directly. The caller
  // owns the picture and has to destroy it.
  cairo_surface_flush(picture);
  return picture;
}

// 0 black to 255 white.
int grey_level(cairo_surface_t* picture, int x, int y) {
  // Rows lie stride bytes apart, which can be more than four times the width. Each pixel is a
  // native 32-bit word with red, green and blue from bit 16 down; pure red gives 255 / 3 = 85.
  const unsigned char* row = cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture);
  const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
  return static_cast<int>(((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3);
}

}  // namespace

void AnnounceDpi(int dpi) {
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
  // The setting is in 1024ths of a dpi, so 110 is stored as 112640. GTK has to be initialised
  // first, or there is no default screen to hold it.
  g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", dpi * 1024, nullptr);
  ASSERT_EQ(gdk_screen_get_resolution(gdk_screen_get_default()), dpi);
}

void Load() {
  if (library) return;
  char pattern[] = "/tmp/velqel-gui-XXXXXX";
  // mkdtemp writes the final name into pattern, which is why that is an array and not a pointer to
  // a literal.
  folder = std::string(mkdtemp(pattern)) + "/";
  const std::string copy = folder + "libvel-QEL.so";
  std::filesystem::copy_file(VELQEL_LIBRARY, copy);
  // RTLD_NOW resolves every function at once, so a missing one fails here and not in the middle of
  // a test.
  library = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  // The mapped library outlives its file; the folder goes when the process ends.
  std::atexit([] { std::filesystem::remove_all(folder); });
}

const std::string& Folder() { return folder; }

void* Export(const char* name) { return symbol<void*>(name); }

void StartBoard(int wrong_reports, int failed_connections) {
  Load();
  // Each activation after a full teardown reads the settings again: every test starts from these.
  std::ofstream(folder + "QEL_DLL.ini") << "[QEL setup]\r\nFails=" << failed_connections
                                        << "\r\nTime=1\r\nWrong=" << wrong_reports << "\r\n";
  // The temporary stream above closes with its statement, so the settings are on disk before this
  // first call into the library.
  symbol<int64_t (*)(TextCallback)>("_DGTDLL_RegisterWhiteMoveInputFunc")(on_white_move);
  symbol<int64_t (*)(TextCallback)>("_DGTDLL_RegisterBlackMoveInputFunc")(on_black_move);
  symbol<int64_t (*)(TextCallback)>("_DGTDLL_RegisterNewGameFunc")(on_new_game);
  symbol<int64_t (*)(PlainCallback)>("_DGTDLL_RegisterStartSetupFunc")(on_start_setup);
  symbol<int64_t (*)(TextCallback)>("_DGTDLL_RegisterStableBoardFunc")(on_stable_board);
  symbol<int64_t (*)(const char*)>("_DGTDLL_DisplayClockMessage")("Arena");
}

void ActivateBoard(int wrong_reports) {
  StartBoard(wrong_reports, 0);
  // The page's label may still read so from an earlier activation: wait for the page itself.
  ASSERT_TRUE(PumpUntil([] {
    return CurrentPage() == "POS_page" && Text("POS_message") == "NEW GAME. Press OK when ready.";
  }))
      << "POS_message: " << Text("POS_message");
  // The worker begins its wait (and its count of refused OKs) just after the page is shown.
  Pump(100);
}

// Events still queued may log further calls, so the loop runs once more before the log is cleared
// for the next test.
void DeactivateBoard() {
  symbol<int64_t (*)()>("_DGTDLL_HideDialog")();
  Pump(50);
  ClearCalls();
}

void WritePosition(const char* position) {
  symbol<int64_t (*)(const char*)>("_DGTDLL_WritePosition")(position);
}

const std::vector<std::string>& Calls() { return calls; }

// The whole line has to match: a start of setup is "StartSetup:" with nothing after the colon.
bool Called(const std::string& line) {
  for (const std::string& call : calls)
    if (call == line) return true;
  return false;
}

void ClearCalls() { calls.clear(); }

// The condition is tested before the clock, so one that already holds succeeds even with a timeout
// of 0. The iteration does not block, and the 2 ms sleep comes only when nothing was ready. A
// handler that blocks is not interrupted, as the time is checked between iterations.
bool PumpUntil(const std::function<bool()>& done, int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(2000);
  }
  return true;
}

void Pump(int ms) {
  PumpUntil([] { return false; }, ms);
}

// A missing label gives a text of its own and no test failure, so this can be polled and still
// differs from an empty label.
std::string Text(const char* label_name) {
  GtkWidget* label = Find(label_name);
  return label && GTK_IS_LABEL(label) ? gtk_label_get_text(GTK_LABEL(label)) : std::string("(no label)");
}

// Every parent has to be visible too. A notebook page that is merely not the current one still
// counts as shown.
bool Shown(const char* name) {
  GtkWidget* widget = Find(name);
  return widget && gtk_widget_is_visible(widget);
}

GtkWidget* Window() { return Find("Form1"); }

GtkAllocation Allocation(const char* name) {
  GtkAllocation area{};
  if (GtkWidget* widget = must_find(name)) gtk_widget_get_allocation(widget, &area);
  return area;
}

// Gives 255 when nothing is drawn and -1 when the widget is missing.
int DarkestLevel(const char* name) {
  cairo_surface_t* picture = draw_on_white(name);
  if (!picture) return -1;
  int darkest = 255;
  for (int y = 0; y < cairo_image_surface_get_height(picture); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(picture); ++x)
      darkest = std::min(darkest, grey_level(picture, x, y));
  cairo_surface_destroy(picture);
  return darkest;
}

// Finds the smallest box around the pixels darker than level, in the widget's own coordinates. An
// empty within means the whole widget; a larger one is cut to the picture.
GdkRectangle DrawnBox(const char* name, int level, GdkRectangle within) {
  GdkRectangle box{};
  cairo_surface_t* picture = draw_on_white(name);
  if (!picture) return box;
  const int width = cairo_image_surface_get_width(picture);
  const int height = cairo_image_surface_get_height(picture);
  if (within.width <= 0 || within.height <= 0) within = {0, 0, width, height};
  // The box starts inside out, so right is still -1 if no pixel qualifies and the zero box is
  // returned.
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = std::max(within.y, 0); y < std::min(within.y + within.height, height); ++y) {
    for (int x = std::max(within.x, 0); x < std::min(within.x + within.width, width); ++x) {
      if (grey_level(picture, x, y) >= level) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  cairo_surface_destroy(picture);
  // Both edges are inclusive: left 3 and right 7 make a width of 5.
  if (right >= 0) box = {left, top, right - left + 1, bottom - top + 1};
  return box;
}

void Click(const char* button_name) {
  if (GtkWidget* button = must_find(button_name)) gtk_button_clicked(GTK_BUTTON(button));
}

// Hands GTK a made-up press without moving the pointer. The handlers have run when this returns;
// no release follows.
void Press(const char* widget_name, int x, int y, int button) {
  GtkWidget* widget = must_find(widget_name);
  if (!widget) return;
  ASSERT_TRUE(gtk_widget_get_mapped(widget)) << widget_name << " is not on the screen";
  GdkEvent* event = gdk_event_new(GDK_BUTTON_PRESS);
  // gdk_event_free drops a reference to the window, so the event needs one of its own.
  event->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
  event->button.send_event = TRUE;
  event->button.time = GDK_CURRENT_TIME;
  event->button.x = x;
  event->button.y = y;
  event->button.button = button;
  gdk_event_set_device(event, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
  gtk_main_do_event(event);
  gdk_event_free(event);
}

// Sends the click through the display server, so the handlers run only once the caller pumps the
// main loop.
void RealClick(const char* widget_name, int x, int y, int button) {
  GtkWidget* widget = must_find(widget_name);
  if (!widget) return;
  ASSERT_TRUE(gtk_widget_get_mapped(widget)) << widget_name << " is not on the screen";
  int left = 0, top = 0;
  gdk_window_get_origin(gtk_widget_get_window(widget), &left, &top);
  const std::string command = "xdotool mousemove --sync " + std::to_string(left + x) + " " +
                              std::to_string(top + y) + " click " + std::to_string(button);
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The square is a letter a to h and a digit 1 to 8, unchecked. At size 40, e2 is column 4, row 6
// and gives 180, 260; flipped it is column 3, row 1 and gives 140, 60.
Point SquareCentre(const char* square, bool flipped, int size) {
  const int file = square[0] - 'a';
  const int rank = square[1] - '1';
  const int column = flipped ? 7 - file : file;
  const int row = flipped ? rank : 7 - rank;
  return {column * size + size / 2, row * size + size / 2};
}

}  // namespace gui_host
