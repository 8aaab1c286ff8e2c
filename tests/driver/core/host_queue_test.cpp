// The host-to-board ring and the exports that fill it: positions, move texts and clocks.
#include <gtest/gtest.h>

#include <mutex>

#include "driver_session.h"
#include "thread/board_exports.h"
#include "thread/device.h"
#include "thread/driver_control.h"
#include "thread/exports_logic.h"
#include "thread/host_queue.h"
#include "thread/host_state.h"

namespace {

const std::string start_fen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const std::string after_e4 = "rnbqkbnrpppppppp20P11PPPP1PPPRNBQKBNR";

// The ring as "kind:prev|move|next" lines, oldest first.
std::vector<std::string> queued() {
  std::vector<std::string> lines;
  int32_t slot = QueueHead;
  for (int32_t i = 0; i < QueueCount; ++i) {
    const TqueueItem& item = QueueItems[slot];
    lines.push_back(std::string(1, item.Kind) + ":" + item.Prev + "|" + item.Move.From + item.Move.To + "|" +
                    item.Next);
    slot = slot == QueueCapacity ? 1 : slot + 1;
  }
  return lines;
}

class HostQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetQueue();
    LastPos = EmptyPos();
    LastQueuedKind = 0;
    ResetClocks(Clocks);
  }
};

TEST_F(HostQueue, AFullRingLosesItsOldestClockEventBeforeAnyMove) {
  QueueMove("", TBoardMove{}, FormatPosItem(StartPos));
  for (int i = 0; i < QueueCapacity; ++i) QueueClock({0, 0, static_cast<uint8_t>(i % 60)}, {}, 'w');
  ASSERT_EQ(QueueCount, QueueCapacity);
  EXPECT_EQ(QueueItems[QueueHead].Kind, 'm');
  // Without any clock event the oldest event goes.
  ResetQueue();
  for (int i = 0; i <= QueueCapacity; ++i) QueueMove("", TBoardMove{std::to_string(i), "", ""}, "x");
  EXPECT_EQ(QueueCount, QueueCapacity);
  EXPECT_EQ(QueueItems[QueueHead].Move.From, "1");
  EXPECT_EQ(QueueItems[QueueTail].Move.From, "300");
}

TEST_F(HostQueue, ClockEventsBetweenMovesKeepTheirOrderWhenOneIsDropped) {
  QueueClock({0, 0, 1}, {}, 'w');
  QueueMove("", TBoardMove{"Pa", "", ""}, "x");
  for (int i = 2; i < QueueCapacity; ++i) QueueClock({0, 0, static_cast<uint8_t>(i % 60)}, {}, 'w');
  QueueMove("", TBoardMove{"Pb", "", ""}, "y");
  ASSERT_EQ(QueueCount, QueueCapacity);
  EXPECT_EQ(QueueItems[QueueHead].Kind, 'm');  // the first clock went
  EXPECT_EQ(QueueItems[QueueTail].Move.From, "Pb");
  DropQueueHead();
  EXPECT_EQ(QueueItems[QueueHead].WhiteTime.Seconds, 2);
}

TEST_F(HostQueue, WritePositionTurnsPositionsIntoEvents) {
  DriverSession s;
  DllShowDialog();
  ResetQueue();
  // The start position twice: queued once.
  DllWritePosition(StartBoardText.data());
  DllWritePosition(StartBoardText.data());
  EXPECT_EQ(queued(), std::vector<std::string>{"m:||" + FormatPosItem(StartPos)});
  // 1.e4 as the board after it: the move, Black to move.
  DllWritePosition(after_e4.c_str());
  ASSERT_EQ(QueueCount, 2);
  const TqueueItem& move = QueueItems[QueueTail];
  EXPECT_EQ(move.Prev, FormatPosItem(StartPos));
  EXPECT_EQ(move.Move.From + move.Move.To, "Pe2Pe4");
  EXPECT_EQ(ParsePosItem(move.Next).Side, 'b');
  EXPECT_EQ(LastQueuedKind, 3);
  // Three moves at once: the ring is emptied and the position shown.
  DllWritePosition("rnbqkb1rpppp1ppp5n2P4p1P10PPP1PPPRNBQKBNR");
  EXPECT_EQ(QueueCount, 1);
  EXPECT_TRUE(QueueItems[QueueHead].Prev.empty());
  EXPECT_EQ(LastQueuedKind, 2);
  // One move from the start but none from there: the start position, then the move.
  DllWritePosition("rnbqkbnrpppppppp19P12PPP1PPPPRNBQKBNR");
  ASSERT_EQ(QueueCount, 3);
  EXPECT_EQ(queued()[1], "m:||" + FormatPosItem(StartPos));
  EXPECT_EQ(QueueItems[QueueTail].Move.From + QueueItems[QueueTail].Move.To, "Pd2Pd4");
}

TEST_F(HostQueue, TheSameBoardCountsOnlyAsFenWithOtherRights) {
  DriverSession s;
  DllShowDialog();
  DllWritePosition("4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1");
  const int32_t count = QueueCount;
  DllWritePosition("4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1");  // nothing new
  EXPECT_EQ(QueueCount, count);
  DllWritePosition("4k3/8/8/8/8/8/8/R3K2R w K - 0 1");
  ASSERT_EQ(QueueCount, count + 1);
  EXPECT_EQ(QueueItems[QueueTail].Kind, 'f');
}

TEST_F(HostQueue, WithoutFenTheSameBoardIsIgnored) {
  DriverSession s;
  DllShowDialog();
  DllWritePosition("4k3R2K2R");
  const int32_t count = QueueCount;
  DllWritePosition("4k3R2K2R");
  EXPECT_EQ(QueueCount, count);
}

TEST_F(HostQueue, FritzRepeatsAndEchoesAreDropped) {
  DriverSession s;
  DllInit();
  ResetQueue();
  DllWritePosition(after_e4.c_str());
  const int32_t count = QueueCount;
  DllWritePosition(after_e4.c_str());  // the same text again
  EXPECT_EQ(QueueCount, count);
  {
    std::lock_guard lock(DriverLock);
    ReportedBoard = FormatBoardText(ParsePos("4k3R2K2R"));
  }
  DllWritePosition("4k3R2K2R");  // what the board just reported
  EXPECT_EQ(QueueCount, count);
}

TEST_F(HostQueue, ClockTexts) {
  struct Case {
    const char* white;
    const char* black;
    int32_t run;
    bool queued;
    char run_side;
  };
  const Case cases[] = {
      {"1:00:00", "1:00:00", 1, true, 'w'},  {"0:05:00", "1:00:00", 2, true, 'b'},
      {"10:00:00", "1:00:00", 1, false, ' '}, {"0:05", "0:05:00", 1, false, ' '},
      {"0:00:00", "0:00:00", 1, true, 'w'},  {"0:0:0", "0:00:00", 1, false, ' '},
      {"0:00:00", "0:05:00", 1, true, 'w'},  {"", "", 1, false, ' '},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.white) + "," + c.black);
    ResetQueue();
    ResetClocks(Clocks);
    DllSetNRun(c.white, c.black, c.run);
    ASSERT_EQ(QueueCount, c.queued ? 1 : 0);
    if (c.queued) {
      EXPECT_EQ(QueueItems[QueueHead].RunSide, c.run_side);
    }
  }
}

TEST_F(HostQueue, StoppedClocksQueueOnlyTheirFirstCall) {
  DllSetNRun("0:05:00", "0:04:00", 0);
  DllSetNRun("0:05:00", "0:03:00", 0);
  EXPECT_EQ(QueueCount, 1);
  EXPECT_EQ(Clocks.Black, (TClockTime{0, 3, 0}));
  EXPECT_EQ(Clocks.Mode, 1);
  DllSetNRun("0:05:00", "0:03:00", 1);
  DllSetNRun("0:04:59", "0:03:00", 1);
  EXPECT_EQ(QueueCount, 3);  // running clocks: every call
}

TEST_F(HostQueue, ClockMessages) {
  DriverSession s;
  DllShowDialog();
  DllDisplayClockMessage("eva l");
  DllDisplayClockMessage("1 min");
  EXPECT_EQ(HostKind, 1);
  DllDisplayClockMessage("");
  EXPECT_EQ(HostKind, 1);
  DllDisplayClockMessage("5:00");
  EXPECT_EQ(HostKind, 5);
  EXPECT_FALSE(BoardActive);
  DllDisplayClockMessage("Arena");
  EXPECT_TRUE(BoardActive);
}

TEST_F(HostQueue, ArenaMoveTextsAndThePositionRequest) {
  DriverSession s;
  s.register_all();
  DllRegisterStableBoard([](const char* text) { HostLog.push_back(text); });
  ASSERT_EQ(HostKind, 0);
  ResetQueue();
  LastQueuedKind = 0;
  DllDisplayClockMessage("Pe2-e4");
  ASSERT_EQ(QueueCount, 2);  // the start position first, then the move
  EXPECT_EQ(queued()[0], "m:||" + FormatPosItem(StartPos));
  EXPECT_EQ(QueueItems[QueueTail].Move.From + QueueItems[QueueTail].Move.To, "Pe2Pe4");
  HostLog.clear();
  DllDisplayClockMessage("e-");  // answered at once, on this thread
  EXPECT_EQ(LastPos.Board, ParsePos(after_e4).Board);
  EXPECT_EQ(HostLog, std::vector<std::string>{after_e4});
  UseFen = true;
  HostLog.clear();
  DllDisplayClockMessage("b-");
  ASSERT_EQ(HostLog.size(), 1u);
  EXPECT_EQ(HostLog[0].substr(0, 45), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
  // Not a move against the position, but one against the start: a new game one move on.
  DllDisplayClockMessage("Pd2d4");
  ASSERT_EQ(QueueCount, 3);
  DllDisplayClockMessage("Pd2d4");  // d2 is empty now: read against the start
  ASSERT_EQ(QueueCount, 2);
  EXPECT_EQ(queued()[0], "m:||" + FormatPosItem(StartPos));
  EXPECT_EQ(queued()[1].substr(0, FormatPosItem(StartPos).size() + 9), "m:" + FormatPosItem(StartPos) + "|Pd2Pd4");
  DllDisplayClockMessage("zz");  // no move at all
  EXPECT_EQ(QueueCount, 2);
  DllDisplayClockMessage("e2e4");  // a move text names its piece first: four characters are none
  EXPECT_EQ(QueueCount, 2);
}

TEST_F(HostQueue, NullTextsCountAsEmpty) {
  DriverSession s;
  DllShowDialog();
  // What the C shims make of null pointers: empty texts, which read as nothing to do.
  DllWritePosition("");
  DllDisplayClockMessage("");
  DllSetNRun("", "", 1);
  EXPECT_EQ(HostKind, 1);
}

}  // namespace
