// Without a display, or with one that cannot be opened, the library keeps its headless window:
// the exports work and nothing ends the host. Run without DISPLAY (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstdint>

#include "gui_host.h"

namespace {

using namespace gui_host;

void on_text(const char*) {}

TEST(Headless, TheDriverRunsWithoutAWindow) {
  Load();
  auto version = reinterpret_cast<int64_t (*)()>(Export("_DGTDLL_GetVersion"));
  auto register_stable = reinterpret_cast<int64_t (*)(void (*)(const char*))>(Export("_DGTDLL_RegisterStableBoardFunc"));
  auto clock_message = reinterpret_cast<int64_t (*)(const char*)>(Export("_DGTDLL_DisplayClockMessage"));
  auto show = reinterpret_cast<int64_t (*)()>(Export("_DGTDLL_ShowDialog"));
  auto hide = reinterpret_cast<int64_t (*)()>(Export("_DGTDLL_HideDialog"));

  EXPECT_EQ(register_stable(on_text), 0);
  EXPECT_EQ(clock_message("Arena"), 0);
  Pump(300);
  EXPECT_EQ(show(), 0);
  EXPECT_EQ(hide(), 0);
  EXPECT_EQ(version(), 1);
  // A second activation after the stop.
  EXPECT_EQ(register_stable(on_text), 0);
  Pump(100);
  EXPECT_EQ(hide(), 0);
}

}  // namespace
