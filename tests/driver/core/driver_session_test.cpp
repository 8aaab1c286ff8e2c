// Whole sessions over the real worker: host kinds, start and stop, host moves and positions,
// clocks, simulated connection failures, and hosts that stop the driver from a callback.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>

#include "driver_session.h"
#include "thread/board_exports.h"
#include "thread/device.h"
#include "thread/driver_control.h"
#include "thread/exports_logic.h"
#include "thread/gui_api.h"
#include "thread/host_queue.h"
#include "thread/host_state.h"
#include "thread/settings.h"
#include "thread/settings_folder.h"

namespace {

// The count is read under DriverLock because the worker takes events off the ring while a session
// runs.
int32_t queued_events() {
  std::lock_guard lock(DriverLock);
  return QueueCount;
}

// The whole text has to match, arguments included: "show_state(none,s,6)" is not found by looking
// for "show_state(none,f,5)".
bool has_call(const RecordingWindow& window, const std::string& call) {
  for (const std::string& c : window.calls())
    if (c == call) return true;
  return false;
}

// Each comparison gives a bool that adds 0 or 1, so n ends as the number of equal calls.
int count_calls(const RecordingWindow& window, const std::string& call) {
  int n = 0;
  for (const std::string& c : window.calls()) n += c == call;
  return n;
}

// One chain of calls on one driver: each expected kind follows from the calls before it, going 1,
// 2, 3, 4 and back to 2, so steps cannot be reordered or taken out alone.
TEST(HostKinds, ExportsThatNameTheHost) {
  DriverSession s;
  EXPECT_EQ(HostKind, 1);
  EXPECT_EQ(DllGetVersion(), 1);
  EXPECT_EQ(HostKind, 2);
  DllRegisterStopSetupWTM(nullptr);  // a nil pointer names the host too
  EXPECT_EQ(HostKind, 3);
  DllRegisterScan([](const char*) {});
  EXPECT_EQ(Callbacks.Scan.load(), nullptr);  // only Fritz gets scans
  DllInit();
  EXPECT_EQ(HostKind, 4);
  // The same call set kind 3 a few lines above. After DllInit neither it, nor a stable-board
  // callback, nor a clock text changes kind 4.
  DllRegisterStopSetupWTM(nullptr);
  DllRegisterStableBoard([](const char*) {});
  DllDisplayClockMessage("5:00");
  EXPECT_EQ(HostKind, 4);
  DllHideDialog();  // not Fritz's stop
  EXPECT_TRUE(DriverStarted);
  EXPECT_EQ(DllGetVersion(), 1);  // turns Fritz into LucasChess
  EXPECT_EQ(HostKind, 2);
  DllExit();  // not LucasChess's stop
  EXPECT_TRUE(DriverStarted);
  DllHideDialog();
  EXPECT_FALSE(DriverStarted);
}

TEST(HostKinds, LucasChessQueuesTheStartPositionAtEverySecondShowDialog) {
  DriverSession s;
  DllShowDialog();
  EXPECT_FALSE(BoardActive);  // the starting call does nothing else
  EXPECT_EQ(QueueCount, 0);
  DllShowDialog();
  DllShowDialog();
  EXPECT_TRUE(BoardActive);
  // The worker may already have taken the start position off the ring and be waiting for its
  // confirmation, so either place counts.
  EXPECT_GE(queued_events() + (WaitingForOk ? 1 : 0), 1);
}

TEST(HostKinds, EventsBeforeTheStartAreDroppedButTheStableBoardStartPositionStays) {
  DriverSession s;
  DllWritePosition("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  EXPECT_EQ(QueueCount, 1);
  DllRegisterStableBoard([](const char*) {});
  ASSERT_EQ(QueueCount, 1);
  // The count was 1 before the registration too. Only the item itself shows that the two-kings
  // position was dropped and the start position put in its place.
  EXPECT_EQ(QueueItems[QueueHead].Next, FormatPosItem(StartPos));
  // A second registration replaces the pointer and queues nothing.
  DllRegisterStableBoard([](const char*) {});
  EXPECT_EQ(QueueCount, 1);
}

TEST(StartStop, EveryKindGetsTheStartPositionConfirmedOnItsThread) {
  for (int kind = 0; kind <= 5; ++kind) {
    SCOPED_TRACE(kind);
    DriverSession s;
    StartConfirmed(s, kind);
    EXPECT_TRUE(has_call(s.window, "show_state(none,s,6)"));
    EXPECT_TRUE(has_call(s.window, "connection_done()"));
    // For kinds 1 and 5 no report is demanded here; the other four must hear the start position
    // once it is confirmed.
    if (kind == 0 || kind == 2 || kind == 3 || kind == 4) {
      EXPECT_TRUE(s.wait_log("StableBoard(" + std::string(StartBoardText) + ")"));
    }
    if (kind == 4) {
      EXPECT_TRUE(s.wait_log("Scan(" + std::string(StartBoardText) + ")"));
    }
    EXPECT_EQ(ForeignThreadCalls, 0);
  }
}

TEST(StartStop, LucasChessRestartKeepsTheWindowAndTheSettings) {
  DriverSession s;
  StartConfirmed(s, 1);
  s.move("e2", "e4");
  ASSERT_TRUE(s.wait_log("WhiteMoveInput(Pe2Pe4)"));
  DllHideDialog();
  EXPECT_FALSE(DriverStarted);
  EXPECT_FALSE(s.timer.running());
  EXPECT_FALSE(s.window.visible());
  // The stop forgets the host's callbacks, which is why register_all has to run again below before
  // a move can be logged.
  EXPECT_EQ(Callbacks.WhiteMoveInput.load(), nullptr);
  EXPECT_FALSE(has_call(s.window, "close()"));
  {
    std::lock_guard lock(DriverLock);
    OptWrong = 3;  // a reload would bring back the default
  }
  // Cleared so that the exact list below holds just what the restart does: one state change, with
  // no pictures created again.
  s.window.clear();
  DllShowDialog();
  EXPECT_EQ(s.window.calls(), std::vector<std::string>{"show_state(none,s,6)"});
  EXPECT_EQ(OptWrong, 3);
  EXPECT_EQ(HostKind, 1);
  s.register_all();
  DllShowDialog();
  ASSERT_TRUE(s.wait_state(0));  // the worker starts from the start position again
  {
    std::lock_guard lock(DriverLock);
    // With OptWrong still at 3 the first OKs would be refused, and confirm below needs its OK to
    // count.
    OptWrong = 0;
  }
  ASSERT_TRUE(s.confirm(0));
  // The log is not emptied by the restart, so the wait begins at its present end and cannot be met
  // by an older entry.
  const size_t from = HostLog.size();
  s.move("d2", "d4");
  EXPECT_TRUE(s.wait_log("WhiteMoveInput(Pd2Pd4)", from));
}

// Unlike a LucasChess stop, these stops close the window, drop the pictures and set FirstStart
// again, so the next start has to build everything anew.
TEST(StartStop, ArenaAndFritzTearDownAndStartAfresh) {
  for (int kind : {0, 4}) {
    SCOPED_TRACE(kind);
    DriverSession s;
    StartConfirmed(s, kind);
    if (kind == 0) {
      DllHideDialog();
    } else {
      DllExit();
    }
    EXPECT_TRUE(has_call(s.window, "close()"));
    EXPECT_FALSE(s.window.pictures());
    EXPECT_FALSE(FormModel.WindowUp);
    EXPECT_TRUE(FirstStart);
    if (kind == 0) {
      StartConfirmed(s, kind);
    } else {
      DllInit();  // Fritz starts again, but as kind 4 from the start it never activates the board
      EXPECT_EQ(s.window.last_state(), 6);
    }
    EXPECT_TRUE(s.window.pictures());
    // The calls were not cleared in between: one creation belongs to the first start and one to
    // the second.
    EXPECT_EQ(count_calls(s.window, "create_pictures()"), 2);
  }
}

TEST(StartStop, StopWhileWaitingForConfirmationAndStopsWithoutAStart) {
  DriverSession s;
  DllHideDialog();  // nothing started: does what applies
  DllHideDialog();
  DllShowDialog();
  // The simulated connection is set up before the second DllShowDialog, the call that activates
  // the board and so lets the worker connect.
  s.connection(5);
  DllShowDialog();
  ASSERT_TRUE(s.wait_state(0));
  DllHideDialog();
  EXPECT_FALSE(DriverStarted);
  EXPECT_FALSE(WaitingForOk);
  s.window.clear();
  DllShowDialog();
  EXPECT_EQ(s.window.last_state(), 6);
}

// Each case brings a fresh session into one state, stops it there and starts it again as the same
// kind. The stop must work whatever the worker is busy with or waiting for.
TEST(StartStop, StopAndRestartFromEveryState) {
  struct Case {
    const char* name;
    // An ASSERT that fails in here leaves only this lambda. The failure is recorded, but the test
    // goes on with the stop.
    std::function<void(DriverSession&)> reach;
    int kind;
  };
  const Case cases[] = {
      {"connecting", [](DriverSession& s) {
         DllShowDialog();
         // Far longer than the 50 pumped below, so the stop arrives while the attempt is still
         // running.
         s.connection(20000);
         DllShowDialog();
         s.pump_for(50);
       }, 1},
      {"config page", [](DriverSession& s) {
         DllShowDialog();
         // The second number is how many attempts fail; the first failure is enough to bring up
         // state 5.
         s.connection(5, 3);
         DllShowDialog();
         ASSERT_TRUE(s.wait_state(5));
       }, 1},
      {"confirming", [](DriverSession& s) {
         DllShowDialog();
         s.connection(5);
         DllShowDialog();
         ASSERT_TRUE(s.wait_state(0));
       }, 1},
      {"board page", [](DriverSession& s) { StartConfirmed(s, 1); }, 1},
      {"host move", [](DriverSession& s) {
         StartConfirmed(s, 1);
         // Digits count empty squares across rank ends: 20 is ranks 6 and 5 plus a4 to d4, then
         // the pawn on e4, and 11 is f4 to h4 plus rank 3. That is one move from the start
         // position, so e2 gets its mark.
         DllWritePosition("rnbqkbnrpppppppp20P11PPPP1PPPRNBQKBNR");
         ASSERT_TRUE(s.pump_until([&] { return s.mark("e2") == 'F'; }));
       }, 1},
      {"set-up", [](DriverSession& s) {
         StartConfirmed(s, 0);
         // With both kings off the board the driver goes to the set-up page, state 3.
         s.lift("e1");
         s.lift("e8");
         ASSERT_TRUE(s.wait_state(3));
       }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriverSession s;
    c.reach(s);
    const auto before = std::chrono::steady_clock::now();
    DllHideDialog();
    // In the connecting case the bound also shows that the stop does not sit out the simulated
    // connection.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
    EXPECT_FALSE(DriverStarted);
    EXPECT_FALSE(s.window.visible());
    // Back the same way: the start position again.
    s.window.clear();
    StartConfirmed(s, c.kind);
  }
}

// Hosts that stop, or stop and start, from inside a callback.
int stops_left = 0;
// The callback is handed over as a plain function pointer and can carry no state of its own, so
// the test sets this flag and stops_left before it registers the callback.
bool restart_in_callback = false;
// The text is logged before the stop, so the call that stops the driver still counts. stops_left
// drops before DllHideDialog runs: with 1 the first call stops and leaves 0, and later calls only
// log.
void stopping_stable_board(const char* text) {
  HostLog.push_back(std::string("StableBoard(") + text + ")");
  if (stops_left-- > 0) {
    DllHideDialog();
    // Registering is a start of its own, as in the test below, where it is the first call of the
    // session.
    if (restart_in_callback) DllRegisterStableBoard(stopping_stable_board);
  }
}

TEST(StartStop, AStopInsideACallbackEndsTheDispatch) {
  for (const bool restart : {false, true}) {
    SCOPED_TRACE(restart);
    DriverSession s;
    stops_left = 1;
    restart_in_callback = restart;
    DllRegisterStableBoard(stopping_stable_board);
    s.connection(5);
    // This text activates the board, so that the worker connects and asks for the start position.
    DllDisplayClockMessage("Arena");
    ASSERT_TRUE(s.wait_state(0));
    ASSERT_EQ(PositionOk(), PositionOkResult::Released);
    // There is no event to wait for, since the point is that nothing more comes. The fixed time
    // gives a wrong second report the chance to show up.
    s.pump_for(300);
    // PositionOk is called once, so the restarted driver has no confirmed position to report
    // either and one entry is right in both passes.
    EXPECT_EQ(std::count(HostLog.begin(), HostLog.end(), "StableBoard(" + std::string(StartBoardText) + ")"), 1);
    EXPECT_EQ(DriverStarted.load(), restart);
    EXPECT_EQ(s.window.visible(), restart);  // the restart shows "Searching for board..."
    EXPECT_NE(s.window.last_state(), 4);     // the stopped dispatch showed nothing more
  }
}

TEST(Connection, ConfiguredFailuresShowTheConfigPageUntilSaveSucceeds) {
  DriverSession s;
  DllShowDialog();
  // Attempts 1 and 2 fail and attempt 3 succeeds, which gives the 3 expected of ConnAttempts
  // below.
  s.connection(10, 2);
  DllShowDialog();
  ASSERT_TRUE(s.pump_until([&] { return s.window.last_state() == 5; }));
  EXPECT_TRUE(has_call(s.window, "show_state(none,f,5)"));
  // The settings are written after the first attempt, failed as it is.
  EXPECT_TRUE(std::filesystem::exists(ConfigFolder + std::string(SettingsFileName)));
  for (int attempt = 2; attempt <= 3; ++attempt) {
    SCOPED_TRACE(attempt);
    // The page was already shown for the attempt before. Without clearing, the wait below would be
    // met by that old call.
    s.window.clear();
    SettingsValues values;
    {
      std::lock_guard lock(DriverLock);
      values = SettingsSnapshot();
    }
    EXPECT_TRUE(ConfigSave(values, 10, 20));
    // Attempt 2 is the last configured failure and brings the page back; attempt 3 gets through
    // and is waited for after the loop.
    if (attempt == 2) {
      ASSERT_TRUE(s.pump_until([&] { return has_call(s.window, "show_state(none,f,5)"); }));
    }
  }
  ASSERT_TRUE(s.pump_until([&] { return has_call(s.window, "connection_done()"); }));
  ConnectionDoneRelease();  // what the window does in state 5
  ASSERT_TRUE(s.confirm(0));
  EXPECT_EQ(ConnAttempts, 3);
  // A new start: the failures have been used up.
  DllHideDialog();
  s.window.clear();
  DllShowDialog();
  DllShowDialog();
  EXPECT_TRUE(s.confirm(0));
  // The counter runs on across the stop: 3 from before plus one attempt that succeeds at once.
  EXPECT_EQ(ConnAttempts, 4);
}

TEST(Confirmation, OkIsRefusedAsOftenAsConfigured) {
  DriverSession s;
  StartConfirmed(s, 5);
  {
    std::lock_guard lock(DriverLock);
    // Set only after StartConfirmed, so that the refusal falls on the position below and not on
    // the start position.
    OptWrong = 1;
  }
  // Two bare kings are no single move away from the start position, so the user has to confirm
  // them in state 1.
  DllWritePosition("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  ASSERT_TRUE(s.wait_state(1));
  EXPECT_EQ(PositionOk(), PositionOkResult::RefusedConnected);
  EXPECT_EQ(PositionOk(), PositionOkResult::Released);
  EXPECT_TRUE(s.wait_state(4));
}

TEST(HostMoves, TheHostsMoveIsMarkedAndTheBoardReportedWhenMade) {
  DriverSession s;
  StartConfirmed(s, 0);
  DllDisplayClockMessage("Pe2e4");
  ASSERT_TRUE(s.pump_until([&] { return s.mark("e2") == 'F' && s.mark("e4") == 'T'; })) << s.marks();
  // The pawn stops one square short. The driver keeps waiting for the host's move and marks e3 as
  // wrong.
  s.move("e2", "e3");  // not the move
  ASSERT_TRUE(s.pump_until([&] { return s.mark("e3") == 'E'; })) << s.marks();
  const size_t from = HostLog.size();
  s.move("e3", "e4");
  EXPECT_TRUE(s.wait_log("StableBoard(rnbqkbnrpppppppp20P11PPPP1PPPRNBQKBNR)", from));
  // An Arena host hears of its own move only as a stable board. The iterator offset is signed,
  // hence the cast.
  EXPECT_EQ(std::count(HostLog.begin() + static_cast<long>(from), HostLog.end(), "WhiteMoveInput(Pe2Pe4)"), 0);
}

// The counterpart of the test above: the same move by a kind 4 host does come back as a move
// input.
TEST(HostMoves, FritzHearsItsOwnMovesBack) {
  DriverSession s;
  StartConfirmed(s, 4);
  DllWritePosition("rnbqkbnrpppppppp20P11PPPP1PPPRNBQKBNR");
  ASSERT_TRUE(s.pump_until([&] { return s.mark("e2") == 'F'; }));
  s.move("e2", "e4");
  EXPECT_TRUE(s.wait_log("WhiteMoveInput(Pe2Pe4)"));
}

TEST(HostMoves, AMoveFromAPositionNotOnTheBoardIsPreparedFirst) {
  DriverSession s;
  StartConfirmed(s, 5);
  s.move("e2", "e4");
  ASSERT_TRUE(s.wait_log("WhiteMoveInput(Pe2Pe4)"));
  // The host plays 1.d4 from the start position.
  DllWritePosition("rnbqkbnrpppppppp19P12PPP1PPPPRNBQKBNR");
  // With 1.e4 on the board no single move leads to the position after 1.d4, but one does from the
  // start position. That one is set up first, in state 2, and then d2 to d4 is marked.
  ASSERT_TRUE(s.confirm(2));
  EXPECT_TRUE(s.pump_until([&] { return s.mark("d2") == 'F' && s.mark("d4") == 'T'; })) << s.marks();
}

TEST(HostMoves, TheHostTakingBackTheLastMoveNeedsNoConfirmation) {
  DriverSession s;
  StartConfirmed(s, 5);
  s.move("e2", "e4");
  ASSERT_TRUE(s.wait_log("WhiteMoveInput(Pe2Pe4)"));
  s.move("d7", "d5");
  ASSERT_TRUE(s.wait_log("BlackMoveInput(pd7pd5)"));
  s.move("e4", "d5");
  ASSERT_TRUE(s.wait_log("WhiteMoveInput(Pe4Pd5)"));
  s.pump_for(50);
  s.window.clear();
  // The host takes 2.exd5 back: no single move leads there, and it is the game's last position.
  DllWritePosition("rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2");
  s.pump_for(100);
  // The white pawn goes back first and frees d5 for the black pawn, which left the board with the
  // capture and is put there anew.
  s.move("d5", "e4");
  s.put("d5", 'p');
  s.pump_for(50);
  const size_t from = HostLog.size();
  // Only if the driver has gone back to the position before the capture, with White to move, is
  // this reported as an ordinary move.
  s.move("c2", "c4");
  EXPECT_TRUE(s.wait_log("WhiteMoveInput(Pc2Pc4)", from)) << ::testing::PrintToString(HostLog);
  EXPECT_FALSE(has_call(s.window, "show_state(" + ParseFenText("rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2").Board + ",w,1)"));
}

// The host changes its mind while the user still carries out its move: what it sent then is
// taken next instead of being dropped with the move.
TEST(HostMoves, WhatTheHostSendsDuringTheMoveWaitIsTakenAfterTheMove) {
  struct Case {
    const char* name;
    int kind;
    std::function<void()> host_move;
    std::function<void()> then;
    // Tells from the window that the later event had its effect once the first move was made.
    std::function<bool(DriverSession&)> taken;
  };
  const Case cases[] = {
      {"a position of another game", 2, [] { DllWritePosition("rnbqkbnrpppppppp20P11PPPP1PPPRNBQKBNR"); },
       [] { DllWritePosition("rnbqkb1r/pppp1ppp/5n2/4p3/2P5/2N5/PP1PPPPP/R1BQKBNR w KQkq - 2 3"); },
       [](DriverSession& s) { return s.window.last_state() == 1; }},
      // The start position again and 1.e3 from it: the host took its move back and played another.
      {"a move text from the start position", 0, [] { DllDisplayClockMessage("Pe2e4"); },
       [] { DllDisplayClockMessage("Pe2e3"); },
       [](DriverSession& s) { return s.mark("e2") == 'F' && s.mark("e3") == 'T'; }},
      // A first stable-board callback asks for the start position: the host took 1.e4 back.
      {"the start position of a first stable-board callback", 1,
       [] { DllWritePosition("rnbqkbnrpppppppp20P11PPPP1PPPRNBQKBNR"); },
       [] { DllRegisterStableBoard([](const char*) {}); },
       [](DriverSession& s) {
         const std::string after_e4 = ParsePos("rnbqkbnrpppppppp20P11PPPP1PPPRNBQKBNR").Board;
         // With 1.e4 taken back the game stands at the start position again, so the pawn on e4 is
         // shown as a board with White to move; had the move stood, it would be Black's turn.
         return has_call(s.window, "show_scanned_board(" + after_e4 + ",w)");  // White to move again
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriverSession s;
    StartConfirmed(s, c.kind);
    c.host_move();
    ASSERT_TRUE(s.pump_until([&] { return s.mark("e2") == 'F' && s.mark("e4") == 'T'; })) << s.marks();
    c.then();
    // Lets the worker run on while the first move is still unmade, so that the event really
    // arrives during the wait.
    s.pump_for(50);
    s.window.clear();
    s.move("e2", "e4");
    EXPECT_TRUE(s.pump_until([&] { return c.taken(s); })) << s.marks();
    // rfind from position 0 can match only at the front, so this picks show_state calls, and the
    // ending ",2)" means state 2, the one that prepares a position.
    for (const std::string& call : s.window.calls())  // no "prepare the position before the move"
      EXPECT_FALSE(call.rfind("show_state(", 0) == 0 && call.ends_with(",2)")) << call;
  }
}

TEST(Clocks, ShredderHearsTheClocksOfATakeback) {
  DriverSession s;
  StartConfirmed(s, 3);
  s.move("e2", "e4");
  ASSERT_TRUE(s.wait_log("WhiteMoveInput(Pe2Pe4)"));
  // The first running clocks give every position so far its times.
  DllSetNRun("0:04:50", "0:05:00", 2);
  s.pump_for(50);
  s.move("e7", "e5");
  ASSERT_TRUE(s.wait_log("BlackMoveInput(pe7pe5)"));
  const size_t from = HostLog.size();
  // Putting the pawn back undoes 1...e5 and returns to the position after 1.e4. Its stored times,
  // 0:04:50 and 0:05:00, are sent again.
  s.move("e5", "e7");
  ASSERT_TRUE(s.wait_log("BlackTakeback()", from)) << ::testing::PrintToString(HostLog);
  EXPECT_TRUE(s.wait_log("WClock(0:04:50)", from));
  EXPECT_TRUE(s.wait_log("BClock(0:05:00)", from));
}

TEST(Clocks, ClockEventsWaitWhileAPositionIsConfirmed) {
  DriverSession s;
  StartConfirmed(s, 5);
  DllWritePosition("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  ASSERT_TRUE(s.wait_state(1));
  DllSetNRun("0:05:00", "0:04:00", 1);
  s.pump_for(50);
  EXPECT_EQ(queued_events(), 1);  // not taken while the user confirms
  ASSERT_EQ(PositionOk(), PositionOkResult::Released);
  // The confirmation reset the clocks: the waiting event is dropped without effect.
  EXPECT_TRUE(s.pump_until([] { return queued_events() == 0; }));
  // Declared after the session, the lock is released before the session is torn down at the end of
  // the test.
  std::lock_guard lock(DriverLock);
  EXPECT_EQ(Clocks.White, TClockTime{});
}

TEST(SetupPage, OkAcceptsOnlyALegalBoardAndSkipReleasesAtOnce) {
  DriverSession s;
  StartConfirmed(s, 5);
  // 64 characters is the right length, but a board without kings is refused; the next call fails
  // on its length.
  EXPECT_FALSE(SetupOk(std::string(64, '.'), false));
  EXPECT_FALSE(SetupOk("short", false));
  std::string kings(64, '.');
  // Index 0 is a8 and index 63 is h1, one less than the square numbers 1 and 64.
  kings[0] = 'k';
  kings[63] = 'K';
  // Set by hand, as the set-up page was never opened here; it makes visible that SetupOk ends the
  // wait.
  WaitingForOk = true;
  // The second argument ends up in BoardFlipped, which is turned back below before the session
  // goes on.
  EXPECT_TRUE(SetupOk(kings, true));
  EXPECT_FALSE(WaitingForOk);
  EXPECT_TRUE(BoardFlipped);
  {
    std::lock_guard lock(DriverLock);
    BoardFlipped = false;
    ReportedBoard = "x";
    WrongCount = 0;
    // Five OKs would be refused with this setting, yet a single PositionSkip has to reach state 4.
    OptWrong = 5;
  }
  DllWritePosition("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  ASSERT_TRUE(s.wait_state(1));
  PositionSkip();
  EXPECT_TRUE(s.wait_state(4));
  EXPECT_TRUE(ReportedBoard.empty());
}

}  // namespace
