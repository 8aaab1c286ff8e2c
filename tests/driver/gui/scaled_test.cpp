// The window on a screen of 120 dots per inch (scale 1.25): every size and position of the
// layout tables scaled, and the mouse mapped on the scaled squares. Runs in a process of its own
// (see CMakeLists.txt), as the library reads the resolution once.
#include <gtest/gtest.h>

#include <string>

#include "gui_host.h"

namespace {

using namespace gui_host;

// A GTK host that announces the screen's resolution as a settings daemon would; the library
// finds GTK already running and takes the resolution from it.
void announce_dpi(int dpi) {
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
  g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", dpi * 1024, nullptr);
  ASSERT_EQ(gdk_screen_get_resolution(gdk_screen_get_default()), dpi);
}

GtkAllocation allocation(const char* name) {
  GtkAllocation area{};
  if (GtkWidget* widget = Find(name)) gtk_widget_get_allocation(widget, &area);
  return area;
}

TEST(Scaled, TheLayoutAndTheMouseFollowTheScreensScale) {
  announce_dpi(120);
  ActivateBoard();
  const GtkAllocation window = allocation("Form1");
  EXPECT_EQ(window.width, 460);
  EXPECT_EQ(window.height, 625);
  const GtkAllocation board = allocation("POS_board");
  EXPECT_EQ(board.width, 400);
  EXPECT_EQ(board.height, 400);

  Click("POS_ok");
  ASSERT_TRUE(PumpUntil([] { return CurrentPage() == "BRD_page"; })) << CurrentPage();
  const GtkAllocation palette = allocation("BRD_pcsW");
  EXPECT_EQ(palette.width, 225);
  EXPECT_EQ(palette.height, 38);  // 37.5 rounds to the even neighbour

  const Point e2 = SquareCentre("e2", false, 50);
  const Point e4 = SquareCentre("e4", false, 50);
  Press("BRD_board", e2.x, e2.y);
  Press("BRD_board", e4.x, e4.y);
  EXPECT_TRUE(PumpUntil([] { return Called("WhiteMoveInput:Pe2Pe4"); })) << testing::PrintToString(Calls());
  DeactivateBoard();
}

}  // namespace
