// The board-to-host ring: order, the overwrite of the oldest on a sixth push, and reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sync/sync_ring.h"

namespace {

// Empties the ring oldest first and joins each entry as code:text, so one comparison covers order,
// codes and texts.
std::vector<std::string> pop_all() {
  std::vector<std::string> popped;
  while (SyncCount > 0) {
    int32_t code;
    std::string text;
    PopSync(code, text);
    popped.push_back(std::to_string(code) + ":" + text);
  }
  return popped;
}

TEST(SyncRing, DeliversInOrderAcrossTheWrap) {
  ResetSyncQueue();
  PushSync(1, "a");
  PushSync(2, "b");
  PushSync(3, "c");
  EXPECT_EQ(pop_all(), (std::vector<std::string>{"1:a", "2:b", "3:c"}));
  EXPECT_EQ(SyncHead, 1);
  EXPECT_EQ(SyncTail, 0);
  // Pushes 10 to 13; two pops then leave 12 and 13. Three more pushes fill the ring to its five
  // entries, which takes the positions past the end and round again.
  for (int i = 0; i < 4; ++i) PushSync(10 + i, "");
  int32_t code;
  std::string text;
  PopSync(code, text);
  PopSync(code, text);
  PushSync(20, "x");
  PushSync(21, "y");
  PushSync(22, "z");
  EXPECT_EQ(pop_all(), (std::vector<std::string>{"12:", "13:", "20:x", "21:y", "22:z"}));
}

// The count stays at 5, entry 1 is lost, and the others keep their order.
TEST(SyncRing, SixthPushOverwritesTheOldest) {
  ResetSyncQueue();
  for (int code = 1; code <= 6; ++code) PushSync(code, std::to_string(code));
  EXPECT_EQ(SyncCount, 5);
  EXPECT_EQ(pop_all(), (std::vector<std::string>{"2:2", "3:3", "4:4", "5:5", "6:6"}));
}

TEST(SyncRing, PopClearsTheSlotAndResetEmpties) {
  ResetSyncQueue();
  PushSync(5, "board");
  PushSync(7, "new");
  int32_t code;
  std::string text;
  PopSync(code, text);
  EXPECT_EQ(code, 5);
  EXPECT_EQ(text, "board");
  // Slot 1 is the first one filled after a reset. The 7 still waits in slot 2, so the zero checked
  // there later shows that a reset clears slots as well as the count.
  EXPECT_EQ(SyncItems[1].Code, 0);
  EXPECT_TRUE(SyncItems[1].Text.empty());
  ResetSyncQueue();
  EXPECT_EQ(SyncCount, 0);
  EXPECT_EQ(SyncItems[2].Code, 0);
}

}  // namespace
