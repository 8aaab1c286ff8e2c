// The driver's GTK window as its tests read it: widgets found by their names, as the window's
// code names them, in every top-level window of the process.
#pragma once

#include <gtk/gtk.h>

#include <string>

// The driver's widget of that name, null when there is none.
GtkWidget* Find(const char* name);
// The name of the notebook's current page, empty when there is no notebook.
std::string CurrentPage();
