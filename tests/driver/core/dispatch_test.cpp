// The dispatcher's code table: which callback or window method each board-to-host event reaches.
#include <gtest/gtest.h>

#include <algorithm>

#include "driver_session.h"
#include "sync/sync_ring.h"
#include "thread/device.h"
#include "thread/driver_control.h"
#include "thread/host_state.h"
#include "thread/worker.h"

namespace {

// The callbacks are plain functions that cannot carry a fixture, so they write to this shared
// list. SetUp empties it before each test.
std::vector<std::string> got;
// The quotes keep an empty text, '', apart from a null pointer, which is recorded as null.
void text_cb(const char* t) { got.push_back(t ? std::string("'") + t + "'" : "null"); }
void w_clock(const char* t) { got.push_back(std::string("W:") + t); }
void b_clock(const char* t) { got.push_back(std::string("B:") + t); }
void plain_cb() { got.push_back("plain"); }

// Gives each test an empty callback table and a window of its own, so that a registration made by
// one test cannot answer in another.
class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    got.clear();
    ClearCallbacks();
    window.clear();
    Ports.window = &window;
  }
  RecordingWindow window;
  TBoardPos pos = StartPos;
};

TEST_F(Dispatch, TextCallbacksGetEmptyTextsNotNull) {
  Callbacks.WhiteMoveInput = text_cb;
  Callbacks.StableBoard = text_cb;
  DispatchEvent(1, "", pos);
  DispatchEvent(5, "8/8", pos);
  // Neither this event nor the one after it has a callback, so both must pass without a call and
  // without a crash.
  DispatchEvent(2, "unregistered", pos);  // no callback: nothing
  DispatchEvent(3, "", pos);
  EXPECT_EQ(got, (std::vector<std::string>{"''", "'8/8'"}));
}

TEST_F(Dispatch, ClocksSplitAtTheComma) {
  struct Case {
    const char* text;
    bool white, black;
    std::vector<std::string> calls;
  };
  // White's time is the part before the comma and Black's the part after it. Without a comma the
  // whole text is White's and Black gets an empty one, as "0:05" shows.
  const Case cases[] = {
      {"0:05:00,0:04:59", true, true, {"W:0:05:00", "B:0:04:59"}},
      {"0:05:00,0:04:59", false, true, {"B:0:04:59"}},
      {"10:0:00,1:02:03", true, true, {"W:10:0:00", "B:1:02:03"}},
      {"0:05", true, true, {"W:0:05", "B:"}},
      {"", true, false, {"W:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    got.clear();
    Callbacks.WClock = c.white ? w_clock : nullptr;
    Callbacks.BClock = c.black ? b_clock : nullptr;
    DispatchEvent(8, c.text, pos);
    EXPECT_EQ(got, c.calls);
  }
}

TEST_F(Dispatch, WindowCodes) {
  const std::string board(64, 'x');
  // With Black to move in the position, the row for code 12 shows that this code sends 'w'
  // whatever the position says.
  pos.Side = 'b';
  struct Case {
    int code;
    std::string text;
    std::string call;  // empty: ignored
  };
  // Codes 24 and 25 need 64 squares and a side, 65 characters, while 21 needs exactly 64. A text
  // of another length must not reach the window.
  const Case cases[] = {
      {12, "", "show_state(" + StartPos.Board + ",w,0)"},
      {13, "", "show_state(" + StartPos.Board + ",b,1)"},
      {14, "", "show_state(" + StartPos.Board + ",b,2)"},
      {15, "", "show_connection_failed()"},
      {19, "", "connection_done()"},
      {20, "", "show_state(" + std::string(64, '.') + ", ,3)"},
      {21, board, "show_setup_board(" + board + ")"},
      {24, board + "w", "show_state(" + board + ",w,4)"},
      {25, board + "b", "show_scanned_board(" + board + ",b)"},
      {24, board, ""},
      {25, "short", ""},
      {21, board + "w", ""},
      {16, "", ""},
      {99, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    window.clear();
    DispatchEvent(c.code, c.text, pos);
    EXPECT_EQ(window.calls(), c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call});
  }
}

TEST_F(Dispatch, ATurnedBoardReachesTheBoardPageInWhitesView) {
  std::string physical = StartPos.Board;
  std::reverse(physical.begin(), physical.end());
  BoardFlipped = true;
  DispatchEvent(24, physical + "w", pos);
  DispatchEvent(25, physical + "w", pos);
  // The flag is global, so it is put back before the check to leave later tests an unturned board.
  BoardFlipped = false;
  EXPECT_EQ(window.calls(), (std::vector<std::string>{"show_state(" + StartPos.Board + ",w,4)",
                                                      "show_scanned_board(" + StartPos.Board + ",w)"}));
}

TEST_F(Dispatch, PlainCallbacks) {
  Callbacks.WhiteTakeback = plain_cb;
  Callbacks.BlackTakeback = plain_cb;
  Callbacks.StartSetup = plain_cb;
  // These callbacks take no argument, so the event's text has nowhere to go.
  for (int code : {3, 4, 9}) DispatchEvent(code, "ignored", pos);
  EXPECT_EQ(got.size(), 3u);
}

TEST_F(Dispatch, TheShownSideAndTheNewGameUnturnedReachTheWindowModel) {
  FormModel.Flipped = true;
  pos.Side = 'b';
  DispatchEvent(13, "", pos);
  EXPECT_EQ(FormModel.SideToMove, 'b');
  EXPECT_TRUE(FormModel.Flipped);
  // Code 12 starts a game: it sets White to move although pos.Side is 'b', and it clears Flipped,
  // which code 13 left alone.
  DispatchEvent(12, "", pos);
  EXPECT_EQ(FormModel.SideToMove, 'w');
  EXPECT_FALSE(FormModel.Flipped);
  DispatchEvent(20, "", pos);  // a blank side keeps it
  EXPECT_EQ(FormModel.SideToMove, 'w');
}

TEST_F(Dispatch, AnEmptyRingDispatchesNothingAndFiveEventsGoInOrder) {
  AThread worker;
  // The ring is shared by the process, so it is emptied first. The worker is not started here; the
  // test calls its dispatch step directly.
  ResetSyncQueue();
  worker.DispatchSync();
  EXPECT_TRUE(got.empty());
  Callbacks.StableBoard = text_cb;
  // One more than the ring keeps: of 1 to 6 the oldest is lost and 2 to 6 come out in order.
  for (int i = 1; i <= 6; ++i) PushSync(5, std::to_string(i));
  worker.DispatchSync();
  EXPECT_EQ(got, (std::vector<std::string>{"'2'", "'3'", "'4'", "'5'", "'6'"}));
}

}  // namespace
