// What the user sees of the tab strip and the Config page's inputs at the screen's scale,
// one resolution (VELQEL_GUI_DPI, 96 by default) per process (see CMakeLists.txt): the library
// reads the resolution once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "gui_host.h"

namespace {

using namespace gui_host;

int TestDpi() {
  const char* dpi = std::getenv("VELQEL_GUI_DPI");
  return dpi ? std::atoi(dpi) : 96;
}

// A size of the layout tables on this screen (nearest, halves to even).
int Scaled(int value) { return static_cast<int>(std::nearbyint(value * TestDpi() / 96.0)); }

// The right edge of a label's text, in its window's coordinates.
int TextRight(const char* label_name) {
  int width = 0, height = 0;
  pango_layout_get_pixel_size(gtk_label_get_layout(GTK_LABEL(Find(label_name))), &width, &height);
  return Allocation(label_name).x + width;
}

// A widget's place and size on its page.
GdkRectangle OnPage(const char* name) {
  const GtkAllocation page = Allocation("CFG_page");
  const GtkAllocation area = Allocation(name);
  return {area.x - page.x, area.y - page.y, area.width, area.height};
}

// Where the pointer hits a spin edit's up button (the + sign), in the spin edit's coordinates:
// GTK gives each of its buttons an input window of its own, the up button the rightmost.
GdkRectangle UpButton(const char* spin_name) {
  GtkWidget* spin = Find(spin_name);
  GdkRectangle up{-1, 0, 0, 0};
  GList* children = gdk_window_get_children(gtk_widget_get_window(spin));
  for (GList* c = children; c; c = c->next) {
    GdkWindow* child = GDK_WINDOW(c->data);
    gpointer owner = nullptr;
    gdk_window_get_user_data(child, &owner);
    if (owner != spin || !gdk_window_is_input_only(child)) continue;
    GdkRectangle button;
    gdk_window_get_geometry(child, &button.x, &button.y, &button.width, &button.height);
    if (button.x > up.x) up = button;
  }
  g_list_free(children);
  const GtkAllocation area = Allocation(spin_name);
  return {up.x - area.x, up.y - area.y, up.width, up.height};
}

void ShowConfigPage() {
  AnnounceDpi(TestDpi());
  ActivateBoard();
  gtk_notebook_set_current_page(GTK_NOTEBOOK(Find("ALL_Pages")), 3);
  ASSERT_EQ(CurrentPage(), "CFG_page");
  Pump(50);
}

TEST(Look, TabStripAndSpinCaptionsFollowTheScale) {
  ShowConfigPage();

  // The sheets start where the layout puts them, 24 pixels scaled below the page control's top.
  EXPECT_EQ(Allocation("CFG_page").y - Allocation("ALL_Pages").y, Scaled(24));

  // Every caption beside a spin edit reads in full: its text ends before the spin edit, and
  // "seconds" starts after it.
  const struct {
    const char* caption;
    const char* spin;
  } rows[] = {{"CFG_H2", "CFG_fail"}, {"CFG_H3", "CFG_time"}, {"CFG_H6", "CFG_wrong"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.caption);
    EXPECT_LT(TextRight(row.caption), Allocation(row.spin).x);
  }
  const GtkAllocation time = Allocation("CFG_time");
  EXPECT_LE(time.x + time.width, Allocation("CFG_H4").x);
  DeactivateBoard();
}

// The check indicators are 16 pixels square, scaled, and the spin edits' signs and their buttons
// grow with the text beside them; the widgets keep the places and sizes of the layout.
TEST(Look, CheckIndicatorsAndSpinSignsFollowTheScale) {
  ShowConfigPage();

  // The places and sizes of the layout; a spin edit may be wider than its 47 pixels (the theme's
  // narrowest is, already at 96 dots per inch), never narrower.
  const struct {
    const char* name;
    int left, top, width, height;
  } inputs[] = {{"CFG_fail", 105, 48, 47, 24}, {"CFG_time", 105, 78, 47, 24}, {"CFG_wrong", 105, 158, 47, 24},
                {"CFG_check", 90, 278, 27, 18}, {"CFG_poss", 135, 308, 27, 18}};
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.name);
    const GdkRectangle place = OnPage(input.name);
    EXPECT_EQ(place.x, Scaled(input.left));
    EXPECT_EQ(place.y, Scaled(input.top));
    if (GTK_IS_SPIN_BUTTON(Find(input.name)))
      EXPECT_GE(place.width, Scaled(input.width));
    else
      EXPECT_EQ(place.width, Scaled(input.width));
    EXPECT_EQ(place.height, Scaled(input.height));
  }

  // One box ticked, one not (the settings' defaults). Pixels darker than 230 take in the
  // indicator's frame and fill but not the faint shadow below it.
  ASSERT_NE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Find("CFG_check"))),
            gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Find("CFG_poss"))));
  for (const char* box : {"CFG_check", "CFG_poss"}) {
    SCOPED_TRACE(box);
    const GdkRectangle indicator = DrawnBox(box, 230);
    EXPECT_EQ(indicator.width, Scaled(16));
    EXPECT_EQ(indicator.height, Scaled(16));
  }

  // The + sign of the icon theme spans 14 of its 16 pixels; the up button holds the whole
  // square. (The - signs are drawn alike but dimmed: every value starts at its minimum.)
  for (const char* spin : {"CFG_fail", "CFG_time", "CFG_wrong"}) {
    SCOPED_TRACE(spin);
    const GdkRectangle up = UpButton(spin);
    EXPECT_GE(up.width, Scaled(16));
    const GdkRectangle sign = DrawnBox(spin, 128, up);
    EXPECT_NEAR(sign.width, Scaled(14), 1);
    EXPECT_NEAR(sign.height, Scaled(14), 1);
  }
  DeactivateBoard();
}

}  // namespace
