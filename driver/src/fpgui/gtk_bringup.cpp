#include "fpgui/gtk_bringup.h"

#include <gtk/gtk.h>

#include <cstdlib>

namespace {

bool try_init() {
  if (gdk_display_get_default()) return true;  // a GTK host has brought it up already
  // gtk_init_check would still try to open a display that the environment does not name, and
  // GDK warns on stderr when it fails: say no without trying.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
  gtk_disable_setlocale();  // the host's locale is the host's business
  return gtk_init_check(nullptr, nullptr) && gdk_display_get_default() != nullptr;
}

}  // namespace

bool BringUpGtk() {
  static const bool available = try_init();
  return available;
}
