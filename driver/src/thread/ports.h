// The seam between the driver's logic and what lies around it: the window, the loop's timer and
// the operating system. The logic calls these on the host's (GUI) thread only, except where a
// member says otherwise. The shared library wires GTK or headless implementations in; tests wire
// recording ones.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct ScreenMetrics {
  int screen_width = 1280;
  int screen_height = 1024;
  int window_width = 368;
  int window_height = 500;
  double dpi = 96.0;
};

// The window "eBoard Control". Every member runs on the GUI thread.
class WindowPort {
 public:
  virtual ~WindowPort() = default;
  // Builds the window (hidden) once the library is loaded; false when there is no display.
  virtual bool build() = 0;
  virtual ScreenMetrics metrics() = 0;
  // First start: create the three board views and the six bitmaps; teardown releases them.
  virtual void create_pictures() = 0;
  virtual void release_pictures() = 0;
  virtual void set_about(const std::string& name, const std::string& version, const std::string& date) = 0;
  // State 0..6; board is a 64-character board text or none; side 'w', 'b' or another letter.
  // The shared fields (FormModel.SideToMove, FormModel.Flipped for a new game) are already set.
  // Board-page boards (state 4 and show_scanned_board) come in White's view, never to be turned
  // by the window; it publishes them back with PublishBoardView (gui_api.h), the Setup page's
  // board with PublishBoard.
  virtual void show_state(const std::optional<std::string>& board, char side, int state) = 0;
  virtual void show_setup_board(const std::optional<std::string>& board) = 0;
  virtual void show_scanned_board(const std::optional<std::string>& board, char side) = 0;
  virtual void show_connection_failed() = 0;
  virtual void connection_done() = 0;
  virtual void hide() = 0;
  // Full teardown (host kinds 0 and 4): close the window; it must stay usable for a later start.
  virtual void close() = 0;
};

// A repeating timer on the host's main loop; its function runs on the GUI thread.
class GuiTimer {
 public:
  virtual ~GuiTimer() = default;
  virtual void start(unsigned interval_ms, std::function<void()> on_tick) = 0;
  // Safe to call from inside on_tick.
  virtual void stop() = 0;
  // A forked child's copy of a running timer belongs to its parent's loop: let it go without
  // touching the loop, whose locks the parent's threads may have held at the fork.
  virtual void forget() = 0;
};

// Folders the driver reads its settings from.
class Platform {
 public:
  virtual ~Platform() = default;
  // Full file name of the library module.
  virtual std::string module_path() = 0;
  // The user's folder for settings, created when missing.
  virtual std::string profile_folder() = 0;
};

struct DriverPorts {
  WindowPort* window = nullptr;
  GuiTimer* timer = nullptr;
  Platform* platform = nullptr;
  // The window of a forked child, which shares its parent's display connection and must not
  // draw on it: the headless one. Null: the child keeps the window it has.
  WindowPort* forked_window = nullptr;
};

// Installed before the first export runs (composition root or test fixture).
extern DriverPorts Ports;
