// The window "eBoard Control" through the real library: states, tabs and messages, moves played
// with the mouse on the Board page, the set-up flow, the Config page's Save and the close
// refusal. Every test activates the board as a GUI does and deactivates it at the end.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "gui_host.h"

namespace {

using namespace gui_host;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ActivateBoard(); }
  void TearDown() override { DeactivateBoard(); }

  // Confirms the shown start position and waits for the Board page.
  void ConfirmStart() {
    Click("POS_ok");
    ASSERT_TRUE(PumpUntil([] { return CurrentPage() == "BRD_page"; }))
        << CurrentPage() << " " << Text("POS_message") << "|" << Text("CFG_message") << "|"
        << testing::PrintToString(Calls());
  }

  void Move(const char* from, const char* to, bool flipped = false) {
    const Point a = SquareCentre(from, flipped);
    const Point b = SquareCentre(to, flipped);
    Press("BRD_board", a.x, a.y);
    Press("BRD_board", b.x, b.y);
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
};

TEST_F(WindowTest, StartShowsThePositionPageOfANewGame) {
  GtkWidget* window = Window();
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(window)), "eBoard Control");
  EXPECT_TRUE(gtk_widget_get_visible(window));
  EXPECT_EQ(CurrentPage(), "POS_page");
  EXPECT_TRUE(Shown("POS_page"));
  EXPECT_TRUE(Shown("CFG_page"));
  EXPECT_TRUE(Shown("ABT_page"));
  EXPECT_FALSE(Shown("SET_page"));
  EXPECT_FALSE(Shown("BRD_page"));
  EXPECT_FALSE(Shown("POS_swap"));  // a new game has no side to swap

  GtkAllocation board;
  gtk_widget_get_allocation(Find("POS_board"), &board);
  EXPECT_EQ(board.width, 320);
  EXPECT_EQ(board.height, 320);
}

TEST_F(WindowTest, EveryStatePutsTheWindowBackAtItsStoredPosition) {
  int left = 0, top = 0;
  gtk_window_get_position(GTK_WINDOW(Window()), &left, &top);
  gtk_window_move(GTK_WINDOW(Window()), left + 37, top + 23);
  ASSERT_TRUE(PumpUntil([&] {
    int x = 0, y = 0;
    gtk_window_get_position(GTK_WINDOW(Window()), &x, &y);
    return x == left + 37 && y == top + 23;
  }));
  ConfirmStart();
  EXPECT_TRUE(PumpUntil([&] {
    int x = 0, y = 0;
    gtk_window_get_position(GTK_WINDOW(Window()), &x, &y);
    return x == left && y == top;
  }));
}

TEST_F(WindowTest, MovesPlayedWithTheMouseReachTheHost) {
  ConfirmStart();
  EXPECT_TRUE(Shown("CFG_page"));
  EXPECT_FALSE(Shown("POS_page"));

  // Real pointer clicks on the X server for White's move.
  const Point e2 = SquareCentre("e2", false);
  const Point e4 = SquareCentre("e4", false);
  RealClick("BRD_board", e2.x, e2.y);
  RealClick("BRD_board", e4.x, e4.y);
  ASSERT_TRUE(PumpUntil([] { return Called("WhiteMoveInput:Pe2Pe4"); })) << testing::PrintToString(Calls());

  Move("e7", "e5");
  ASSERT_TRUE(PumpUntil([] { return Called("BlackMoveInput:pe7pe5"); })) << testing::PrintToString(Calls());
  EXPECT_TRUE(PumpUntil([] { return Called("StableBoard:rnbqkbnrpppp1ppp12p7P11PPPP1PPPRNBQKBNR"); }))
      << testing::PrintToString(Calls());
}

// The board confirmed turned round: view, clicks and letters agree, and the move that the user
// makes on the turned board is the one reported.
TEST_F(WindowTest, ATurnedBoardPlaysTheSquaresItShows) {
  Click("POS_flip");
  Pump(100);  // the worker takes the orientation over while it waits for OK
  ConfirmStart();
  Move("e2", "e4", true);
  ASSERT_TRUE(PumpUntil([] { return Called("WhiteMoveInput:Pe2Pe4"); })) << testing::PrintToString(Calls());
  Move("g8", "f6", true);
  EXPECT_TRUE(PumpUntil([] { return Called("BlackMoveInput:ng8nf6"); })) << testing::PrintToString(Calls());
}

TEST_F(WindowTest, ABoardWithoutKingsIsSetUpFromThePalettes) {
  ConfirmStart();
  // Both kings off the board (right button) ask for a set-up.
  Point e1 = SquareCentre("e1", false);
  Point e8 = SquareCentre("e8", false);
  Press("BRD_board", e1.x, e1.y, 3);
  Press("BRD_board", e8.x, e8.y, 3);
  ASSERT_TRUE(PumpUntil([] { return CurrentPage() == "SET_page"; })) << CurrentPage();
  EXPECT_TRUE(PumpUntil([] { return Called("StartSetup:"); }));
  EXPECT_FALSE(Shown("BRD_page"));
  // The set-up starts from the board as it stood, without the kings; the worker shows it on
  // the Setup page one tick after reporting it.
  ASSERT_TRUE(PumpUntil([] { return Called("StableBoard:rnbq1bnrpppppppp32PPPPPPPPRNBQ1BNR"); }))
      << testing::PrintToString(Calls());
  Pump(400);

  // The black king is held when the page opens; then the white king from the white palette.
  const Point d5 = SquareCentre("d5", false, 30);
  const Point d3 = SquareCentre("d3", false, 30);
  Press("SET_board", d5.x, d5.y);
  // One king is no legal set-up: OK refuses, in alternating words.
  Click("SET_ok");
  EXPECT_EQ(Text("SET_message"), "Board is not in a legal position...");
  Click("SET_ok");
  EXPECT_EQ(Text("SET_message"), "Board is still not correct...");
  Press("SET_pcsW", 15, 15);
  Press("SET_board", d3.x, d3.y);
  ASSERT_TRUE(PumpUntil([] { return CurrentPage() == "BRD_page"; })) << CurrentPage();
  EXPECT_TRUE(PumpUntil([] { return Called("StableBoard:rnbq1bnrpppppppp11k15K4PPPPPPPPRNBQ1BNR"); }))
      << testing::PrintToString(Calls());
}

TEST_F(WindowTest, SaveWhileConnectedWritesTheSettingsAtOnce) {
  ConfirmStart();
  gtk_notebook_set_current_page(GTK_NOTEBOOK(Find("ALL_Pages")), 3);
  ASSERT_EQ(CurrentPage(), "CFG_page");
  EXPECT_EQ(Text("CFG_linktxt"), "Connected");
  gtk_spin_button_set_value(GTK_SPIN_BUTTON(Find("CFG_wrong")), 2);
  gtk_spin_button_set_value(GTK_SPIN_BUTTON(Find("CFG_time")), 5);
  Click("CFG_nxtL");  // "Possible" runs from 11 round to 0
  Click("CFG_save");
  EXPECT_EQ(CurrentPage(), "BRD_page");  // back to the page of the state

  const std::string settings = ReadFile(Folder() + "QEL_DLL.ini");
  EXPECT_NE(settings.find("Wrong=2\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Time=5\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("ColourL=0\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("[DLL form]\r\nTop="), std::string::npos) << settings;

  // Entering the page again shows the stored values.
  gtk_notebook_set_current_page(GTK_NOTEBOOK(Find("ALL_Pages")), 3);
  EXPECT_EQ(gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(Find("CFG_time"))), 5);
}

TEST_F(WindowTest, AShownPositionIsSkipped) {
  ConfirmStart();
  // A position that no move leads to is shown for the user to set up.
  WritePosition("4k3/8/8/8/8/8/8/4K2R w K - 0 1");
  ASSERT_TRUE(PumpUntil([] { return CurrentPage() == "POS_page"; })) << CurrentPage();
  EXPECT_EQ(Text("POS_message"), "Set position shown. Press OK when done.");
  EXPECT_TRUE(Shown("POS_swap"));
  ClearCalls();
  Click("POS_skip");
  ASSERT_TRUE(PumpUntil([] { return CurrentPage() == "BRD_page"; })) << CurrentPage();
  EXPECT_TRUE(PumpUntil([] { return Called("StableBoard:4k55K2R"); })) << testing::PrintToString(Calls());
}

TEST_F(WindowTest, OkIsRefusedAsOftenAsConfigured) {
  DeactivateBoard();
  ActivateBoard(2);
  Click("POS_ok");
  EXPECT_EQ(Text("POS_message"), "Board is not in the correct position...");
  Click("POS_ok");
  EXPECT_EQ(Text("POS_message"), "Board is still not correct...");
  EXPECT_EQ(CurrentPage(), "POS_page");
  ConfirmStart();  // the third OK
}

TEST_F(WindowTest, ClosingIsRefusedWhileTheBoardIsActive) {
  ConfirmStart();
  gtk_window_close(GTK_WINDOW(Window()));
  Pump(50);
  EXPECT_TRUE(gtk_widget_get_visible(Window()));
  EXPECT_EQ(Text("BRD_message"), "Deactivate the board in Arena to close");
  EXPECT_TRUE(Shown("BRD_message"));
  // Changing pages clears the refusal.
  gtk_notebook_set_current_page(GTK_NOTEBOOK(Find("ALL_Pages")), 3);
  EXPECT_EQ(Text("BRD_message"), "");

  // Deactivated, the window is hidden, not destroyed: the next activation shows it again.
  GtkWidget* window = Window();
  DeactivateBoard();
  EXPECT_FALSE(gtk_widget_get_visible(window));
  ActivateBoard();
  EXPECT_EQ(Window(), window);
  EXPECT_TRUE(gtk_widget_get_visible(window));
}

// Renders the Board page after a move into the build folder for a reviewer to look at.
TEST_F(WindowTest, BoardPageScreenshot) {
  ConfirmStart();
  Move("d2", "d4");
  ASSERT_TRUE(PumpUntil([] { return Called("WhiteMoveInput:Pd2Pd4"); }));
  Pump(200);
  GtkWidget* window = Window();
  const int width = gtk_widget_get_allocated_width(window);
  const int height = gtk_widget_get_allocated_height(window);
  cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(shot);
  gtk_widget_draw(window, cr);
  cairo_destroy(cr);
  EXPECT_EQ(cairo_surface_write_to_png(shot, SCREENSHOT_PATH), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(shot);
  EXPECT_EQ(width, 368);
  EXPECT_EQ(height, 500);
}

}  // namespace
