// A chess-GUI stand-in for the window tests: it loads a private copy of the built library (so
// its settings file lives in a folder of its own), activates the board as a GUI of the Arena kind
// does, records every callback, iterates the glib main loop, and finds the driver's widgets by
// their names. Needs a display (the tests run under xvfb-run).
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "widget_lookup.h"

namespace gui_host {

// Announces the screen's resolution as a settings daemon would, before the library is loaded:
// the library finds GTK already running and takes the resolution from it.
void AnnounceDpi(int dpi);

// Loads the library once per process.
void Load();
// An export of the loaded library (the process ends when it is missing).
void* Export(const char* name);

// The folder of the private copy, where the driver keeps its settings file.
const std::string& Folder();

// Writes the settings file (1-second connections, that many wrong-position reports), registers
// the recording callbacks, starts the driver and activates the board; returns when the Position
// page asks to confirm the start position.
void ActivateBoard(int wrong_reports = 0);
// The same without waiting for the Position page; `failed_connections` attempts fail first.
void StartBoard(int wrong_reports, int failed_connections);
// Deactivates the board (full teardown for this host kind) and forgets what was recorded.
void DeactivateBoard();

// Hands a position (FEN or board text) to the driver, as a GUI does after its move.
void WritePosition(const char* position);

// "Name:text" per callback, in the order they came.
const std::vector<std::string>& Calls();
bool Called(const std::string& line);
void ClearCalls();

// Iterates the main loop until `done` holds or `timeout_ms` has passed; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, int timeout_ms = 8000);
void Pump(int ms);

std::string Text(const char* label_name);
bool Shown(const char* name);
GtkWidget* Window();
// The widget's allocation (in its window), empty when there is no such widget.
GtkAllocation Allocation(const char* name);
// The darkest grey level (0 black to 255 white) of the widget as it draws itself.
int DarkestLevel(const char* name);
// The smallest rectangle, in the widget's own coordinates, holding the pixels darker than `level`
// as the widget draws itself on white; only those inside `within` when it is not empty. Empty
// when there are none.
GdkRectangle DrawnBox(const char* name, int level, GdkRectangle within = {});

void Click(const char* button_name);
// A button press at (x, y) of a widget, sent through GTK's event handling (button 1 or 3).
void Press(const char* widget_name, int x, int y, int button = 1);
// The same as a real pointer click on the X server (xdotool).
void RealClick(const char* widget_name, int x, int y, int button = 1);

// The centre of a square ("e2") of a board widget 320 pixels high, turned or not.
struct Point {
  int x, y;
};
Point SquareCentre(const char* square, bool flipped, int size = 40);

}  // namespace gui_host
