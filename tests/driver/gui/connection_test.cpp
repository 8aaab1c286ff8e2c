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

  gtk_spin_button_set_value(GTK_SPIN_BUTTON(Find("CFG_wrong")), 3);
  Click("CFG_save");
  EXPECT_EQ(Text("CFG_message"), "Searching for board...");
  EXPECT_FALSE(Sensitive("CFG_save"));
  EXPECT_FALSE(Sensitive("CFG_prvN"));
  EXPECT_FALSE(Sensitive("CFG_wrong"));

  // The second attempt succeeds: the page is released and the start position shown.
  ASSERT_TRUE(PumpUntil([] { return CurrentPage() == "POS_page"; })) << CurrentPage();
  EXPECT_EQ(Text("POS_message"), "NEW GAME. Press OK when ready.");
  EXPECT_TRUE(Sensitive("CFG_save"));
  std::ifstream file(Folder() + "QEL_DLL.ini");
  std::stringstream settings;
  settings << file.rdbuf();
  EXPECT_NE(settings.str().find("Wrong=3\r\n"), std::string::npos) << settings.str();
  DeactivateBoard();
}

}  // namespace
