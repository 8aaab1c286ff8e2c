// What the user sees of the tab strip and the Config page's spin edits at the screen's scale,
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

TEST(Look, TabStripAndSpinCaptionsFollowTheScale) {
  AnnounceDpi(TestDpi());
  ActivateBoard();
  gtk_notebook_set_current_page(GTK_NOTEBOOK(Find("ALL_Pages")), 3);
  ASSERT_EQ(CurrentPage(), "CFG_page");
  Pump(50);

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

}  // namespace
