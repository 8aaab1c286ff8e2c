// A failed simulated connection: the Config page says so, and its Save asks for a new attempt
// with the page disabled until the worker reports back. Runs in a process of its own (see
// CMakeLists.txt): the failures configured happen only once per load of the library.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "gui_host.h"

namespace {

using namespace gui_host;

bool Sensitive(const char* name) { return gtk_widget_is_sensitive(Find(name)); }

// The Save button's text and two arrow buttons' pictures: a disabled input must look disabled.
constexpr const char* kLookedAt[] = {"CFG_save", "CFG_prvN", "CFG_nxtL"};

TEST(Connection, SaveRetriesAFailedConnection) {
  StartBoard(0, 1);
  // While the first attempt runs: the About page alone.
  EXPECT_EQ(CurrentPage(), "ABT_page");
  EXPECT_EQ(Text("ABT_message"), "Searching for board...");
  EXPECT_FALSE(Shown("CFG_page"));
  EXPECT_FALSE(Shown("POS_page"));

  ASSERT_TRUE(PumpUntil([] { return CurrentPage() == "CFG_page"; })) << CurrentPage();
  EXPECT_EQ(Text("CFG_message"), "Connection failed");
  EXPECT_EQ(Text("ABT_message"), "");
  EXPECT_FALSE(Shown("POS_page"));
  EXPECT_FALSE(Shown("CFG_linktxt"));  // not connected
  EXPECT_TRUE(Sensitive("CFG_save"));

  int enabled_darkest[3];
  for (int i = 0; i < 3; ++i) enabled_darkest[i] = DarkestLevel(kLookedAt[i]);

  gtk_spin_button_set_value(GTK_SPIN_BUTTON(Find("CFG_wrong")), 3);
  Click("CFG_save");
  // The page stays locked while the save waits, also when the user leaves it and comes back.
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit == 0 ? "after Save" : "entered again");
    EXPECT_EQ(Text("CFG_message"), "Searching for board...");
    for (const char* input : {"CFG_save", "CFG_prvN", "CFG_nxtL", "CFG_wrong", "CFG_check"})
      EXPECT_FALSE(Sensitive(input)) << input;
    // Dimmed as the theme dims: black text and the arrows' dark blue turn light grey (once GTK
    // has taken the new state into its styles, at the next frame).
    Pump(100);
    for (int i = 0; i < 3; ++i)
      EXPECT_GT(DarkestLevel(kLookedAt[i]), enabled_darkest[i] + 60) << kLookedAt[i];
    gtk_notebook_set_current_page(GTK_NOTEBOOK(Find("ALL_Pages")), 4);
    ASSERT_EQ(CurrentPage(), "ABT_page");
    gtk_notebook_set_current_page(GTK_NOTEBOOK(Find("ALL_Pages")), 3);
    ASSERT_EQ(CurrentPage(), "CFG_page");
  }

  // The second attempt succeeds: the page is released and the start position shown.
  ASSERT_TRUE(PumpUntil([] { return CurrentPage() == "POS_page"; })) << CurrentPage();
  EXPECT_EQ(Text("POS_message"), "NEW GAME. Press OK when ready.");
  EXPECT_TRUE(Sensitive("CFG_save"));
  gtk_notebook_set_current_page(GTK_NOTEBOOK(Find("ALL_Pages")), 3);
  Pump(100);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(DarkestLevel(kLookedAt[i]), enabled_darkest[i]) << kLookedAt[i];
  std::ifstream file(Folder() + "QEL_DLL.ini");
  std::stringstream settings;
  settings << file.rdbuf();
  EXPECT_NE(settings.str().find("Wrong=3\r\n"), std::string::npos) << settings.str();
  DeactivateBoard();
}

}  // namespace
