// Building the window's widgets at the geometry of the layout tables: every left, top, width and
// height is given at 96 dots per inch and scaled here. Kinds of widget get a style class, so the
// window's style sheet gives each kind its font and colours.
#pragma once

#include <gtk/gtk.h>

#include "var/scale.h"

class PageBuilder {
 public:
  PageBuilder(GtkWidget* fixed, const DpiScaling& scaling) : fixed_(fixed), scaling_(scaling) {}

  // Names the widget, sizes it (a size below 0 leaves it to the widget), puts it at (left, top)
  // and shows it. Returns the widget.
  GtkWidget* put(GtkWidget* widget, const char* name, int left, int top, int width = -1,
                 int height = -1) const;

 private:
  GtkWidget* fixed_;
  DpiScaling scaling_;
};

// A plain label; `style` is an extra style class ("vq-bold", "vq-message", ...) or null.
GtkWidget* MakeLabel(const char* text, const char* style = nullptr, float xalign = 0.0f);
// The caption left of a spin edit. The DejaVu face is wider than the layout's font, so its
// letters are set a little closer: the text ends before the spin edit at every scale.
GtkWidget* MakeSpinCaption(const char* text, const DpiScaling& scaling);
// A label that wraps its text inside its width.
GtkWidget* MakeWrappedLabel(const char* text);
// The red status line of a page.
GtkWidget* MakeMessageLabel(const char* text);
GtkWidget* MakeTextButton(const char* text);
// A button showing the registered button image of that name, with the given margin.
GtkWidget* MakeImageButton(const char* image_name);
GtkWidget* MakePaintSurface();
GtkWidget* MakeSpinEdit(int low, int high, int value);
GtkWidget* MakeCheckBox();

// Gives a widget the tag the handlers read back (palette side, colour row).
void SetTag(GtkWidget* widget, int tag);
int Tag(GtkWidget* widget);

// The window's style sheet, added to the style context of the window and of every widget in it
// (call it once all are built): it reaches the window's own widgets and nothing else of the
// host's process.
void InstallStyleSheet(GtkWidget* window, const DpiScaling& scaling);
