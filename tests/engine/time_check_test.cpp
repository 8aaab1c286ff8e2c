// The ponder move that the time check leaves when it ends a search in the middle of an
// iteration: it must belong to the move at the root.
#include <gtest/gtest.h>

#include "handicap.h"
#include "platform.h"
#include "search.h"
#include "think.h"
#include "uci.h"

namespace {

constexpr packed_move old_reply = 1234;  // the ponder move of the last whole iteration
constexpr packed_move new_reply = 77;

struct abort_case {
  const char* name;
  int root_line_length;  // of the interrupted iteration; 0 when no root move has improved yet
  packed_move expected_ponder;
};

const abort_case abort_cases[] = {
    {"no new root move: the last iteration's line stands", 0, old_reply},
    {"a new root move without a reply", 1, 0},
    {"a new root move with its reply", 3, new_reply},
};

// A search in progress whose time is up (or that was told to stop), with no input to read.
void set_up_interrupted_search(int root_line_length, bool stop) {
  search_control = search_control_record{};
  search_control.bench_mode = 1;
  search_control.stop_received = stop ? 1 : 0;
  search_control.ponder_move = old_reply;
  handicap_move = 0;
  start_ms = now_ms();
  deadline_ms = start_ms - 1;
  hard_limit_ms = 1000000;
  pv_length[0] = root_line_length;
  pv_table[0][0] = 42;
  pv_table[0][1] = new_reply;
}

TEST(TimeCheck, AnAbortLeavesThePonderMoveOfTheMoveAtTheRoot) {
  for (bool stop : {false, true}) {
    for (const abort_case& c : abort_cases) {
      set_up_interrupted_search(c.root_line_length, stop);
      check_time();
      EXPECT_EQ(search_control.abort_search, 1) << c.name;
      EXPECT_EQ(search_control.ponder_move, c.expected_ponder) << c.name << (stop ? ", stop" : "");
      EXPECT_EQ(pv_table[0][0], 42u) << c.name;
    }
  }
}

}  // namespace
