// The window on a screen of 120 dots per inch (scale 1.25): every size and position of the
// layout tables scaled, and the mouse mapped on the scaled squares. Runs in a process of its own
// (see CMakeLists.txt), as the library reads the resolution once.
#include <gtest/gtest.h>

#include <string>

#include "gui_host.h"

namespace {

using namespace gui_host;

TEST(Scaled, TheLayoutAndTheMouseFollowTheScreensScale) {
  AnnounceDpi(120);
  ActivateBoard();
  const GtkAllocation window = Allocation("Form1");
  EXPECT_EQ(window.width, 460);
  EXPECT_EQ(window.height, 625);
  const GtkAllocation board = Allocation("POS_board");
  EXPECT_EQ(board.width, 400);
  EXPECT_EQ(board.height, 400);

  Click("POS_ok");
  ASSERT_TRUE(PumpUntil([] { return CurrentPage() == "BRD_page"; })) << CurrentPage();
  const GtkAllocation palette = Allocation("BRD_pcsW");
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
