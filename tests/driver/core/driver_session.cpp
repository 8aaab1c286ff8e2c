/*
 * Runs a complete driver inside a test, with the test in the roles of host and user. The
 * constructor puts the library's global state back to its start values, plugs in the test's
 * window, timer and platform and runs the library's start-up code. The host's side goes through
 * the Dll functions, the user's side through edited boards given to PublishBoard. Results are
 * awaited by ticking the timer until a log line, window state or mark appears. Log, ports and
 * driver state are global, so sessions may follow one another but must not overlap.
 */
#include "driver_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "thread/board_exports.h"
#include "thread/device.h"
#include "thread/driver_control.h"
#include "thread/exports_logic.h"
#include "thread/gui_api.h"
#include "thread/host_state.h"
#include "thread/notation.h"
#include "thread/settings.h"

std::vector<std::string> HostLog;
int ForeignThreadCalls = 0;

namespace {

// Set by the constructor to the thread that builds the session. record() counts a callback from
// another thread as foreign.
std::thread::id host_thread;

// A null text is logged as "Name(<null>)" and an empty one as "Name()", so a test can tell them
// apart.
void record(const char* name, const char* text) {
  if (std::this_thread::get_id() != host_thread) ++ForeignThreadCalls;
  HostLog.push_back(std::string(name) + "(" + (text ? text : "<null>") + ")");
}

void on_scan(const char* t) { record("Scan", t); }
void on_stable(const char* t) { record("StableBoard", t); }
void on_white_move(const char* t) { record("WhiteMoveInput", t); }
void on_black_move(const char* t) { record("BlackMoveInput", t); }
void on_white_takeback() { record("WhiteTakeback", ""); }
void on_black_takeback() { record("BlackTakeback", ""); }
void on_new_game(const char* t) { record("NewGame", t); }
void on_wclock(const char* t) { record("WClock", t); }
void on_bclock(const char* t) { record("BClock", t); }
void on_start_setup() { record("StartSetup", ""); }
void on_stop_wtm(const char* t) { record("StopSetupWTM", t); }
void on_stop_btm(const char* t) { record("StopSetupBTM", t); }

std::filesystem::path fresh_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velqel-XXXXXX").string();
  // mkdtemp creates the folder and writes its final name over the X's, so pattern holds the real
  // path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  return pattern;
}

}  // namespace

// The interval is ignored because the test decides when a tick happens.
void ManualTimer::start(unsigned, std::function<void()> on_tick) {
  on_tick_ = std::move(on_tick);
  ++starts_;
}

void ManualTimer::stop() { on_tick_ = nullptr; }

void ManualTimer::tick() {
  std::function<void()> on_tick = on_tick_;  // a tick may stop the timer
  if (on_tick) on_tick();
}

// folder is declared before platform and so is ready when platform copies it.
DriverSession::DriverSession() : folder(fresh_folder()), platform(folder) {
  host_thread = std::this_thread::get_id();
  HostLog.clear();
  ForeignThreadCalls = 0;
  // What a fresh load of the library starts from (several sessions may share a process).
  HostKind = 1;
  UseFen = false;
  SetupAvailable = false;
  LastWasFen = false;
  LastWriteText.clear();
  ReportedBoard.clear();
  TakebackBoard.clear();
  ConnAttempts = 0;
  SavePending = true;
  FirstStart = true;
  NewGamePending = false;
  MovesPlayed = false;
  SkipPressed = false;
  BoardFlipped = false;
  FormModel.Flipped = false;
  FormModel.SetupFlipped = false;
  // The ports must be in place before LibraryMainBlock runs.
  Ports = {&window, &timer, &platform};
  LibraryMainBlock();
}

DriverSession::~DriverSession() {
  // The driver stops first, while the window, timer and platform behind Ports still exist and
  // before its folder is deleted.
  StopDriver();
  // With an error code remove_all reports a failure instead of throwing, which would end the
  // program in a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// StableBoard, StopSetupWTM and BlackMoveNow are left out. StartConfirmed registers them for the
// kinds that need them, at a set place in the order.
void DriverSession::register_all() {
  DllRegisterScan(on_scan);
  DllRegisterWhiteMoveInput(on_white_move);
  DllRegisterBlackMoveInput(on_black_move);
  DllRegisterWhiteTakeback(on_white_takeback);
  DllRegisterBlackTakeback(on_black_takeback);
  DllRegisterNewGame(on_new_game);
  DllRegisterWClock(on_wclock);
  DllRegisterBClock(on_bclock);
  DllRegisterStartSetup(on_start_setup);
  DllRegisterStopSetupBTM(on_stop_btm);
}

void DriverSession::connection(int ms, int fails) {
  std::lock_guard lock(DriverLock);
  OptTimeMs = ms;
  OptFails = fails;
}

bool DriverSession::pump_until(const std::function<bool()>& cond, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // The condition is tested before the first tick, so one that already holds returns true without
  // running the driver. The short sleep leaves time to the worker.
  while (!cond()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    timer.tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void DriverSession::pump_for(int ms) {
  // The condition never holds, so the wait ends at the deadline and its false result means
  // nothing.
  pump_until([] { return false; }, ms);
}

bool DriverSession::wait_log(const std::string& line, size_t from, int timeout_ms) {
  return pump_until(
      [&] {
        for (size_t i = from; i < HostLog.size(); ++i)
          if (HostLog[i] == line) return true;
        return false;
      },
      timeout_ms);
}

bool DriverSession::wait_state(int state, int timeout_ms) {
  return pump_until([&] { return window.last_state() == state; }, timeout_ms);
}

bool DriverSession::confirm(int shown_state) {
  if (!wait_state(shown_state)) return false;
  // The steps build on each other: state shown, OK accepted, state 4 reached. The first one that
  // fails ends the attempt with false.
  if (PositionOk() != PositionOkResult::Released) return false;
  if (!wait_state(4)) return false;
  user_board_ = board();
  return true;
}

std::string DriverSession::board() const {
  std::lock_guard lock(DriverLock);
  return PhysicalBoard;
}

void DriverSession::lift(const std::string& square) { put(square, '.'); }

void DriverSession::put(const std::string& square, char piece) {
  // Each edit starts from the worker's current board, not from the last one published here.
  user_board_ = board();
  const int n = NameToSquare(square);
  // In a helper ASSERT leaves only the helper: the failure is recorded, nothing is published and
  // the calling test goes on.
  ASSERT_GT(n, 0) << square;
  user_board_[static_cast<size_t>(n - 1)] = piece;
  publish(user_board_);
}

void DriverSession::move(const std::string& from, const std::string& to) {
  user_board_ = board();
  const int a = NameToSquare(from), b = NameToSquare(to);
  // A piece on the target is overwritten, which makes a capture one step. En passant and castling
  // need a second edit.
  user_board_[static_cast<size_t>(b - 1)] = user_board_[static_cast<size_t>(a - 1)];
  user_board_[static_cast<size_t>(a - 1)] = '.';
  publish(user_board_);
}

void DriverSession::publish(const std::string& board_text) {
  user_board_ = board_text;
  PublishBoard(board_text);
}

char DriverSession::mark(const std::string& square) const {
  return marks()[static_cast<size_t>(NameToSquare(square) - 1)];
}

std::string DriverSession::marks() const { return ScanMarksSnapshot(); }

void StartConfirmed(DriverSession& session, int kind) {
  auto stable_first = [&] {
    DllRegisterStableBoard(on_stable);  // kind 0, starts, queues the start position
    session.connection(5);
    session.register_all();
  };
  // The order of the calls is what selects the host kind, so keep it when changing a case.
  switch (kind) {
    case 0:
      stable_first();
      DllDisplayClockMessage("Arena");
      break;
    case 1:
      DllShowDialog();
      session.connection(5);
      session.register_all();
      DllShowDialog();  // kind 1: activates and queues the start position
      break;
    case 2:
      stable_first();
      DllGetVersion();
      DllShowDialog();
      break;
    case 3:
      stable_first();
      DllRegisterStopSetupWTM(on_stop_wtm);
      DllRegisterStopSetupBTM(on_stop_btm);
      // The recorder is the one used for StartSetup, so a call through either registration reads
      // "StartSetup()" in the log.
      DllRegisterBlackMoveNow(on_start_setup);
      break;
    case 4:
      DllShowDialog();  // still kind 1: starts
      session.connection(5);
      DllShowDialog();  // activates
      DllInit();
      session.register_all();
      DllRegisterStableBoard(on_stable);
      break;
    case 5:
      DllDisplayClockMessage("hello");
      DllShowDialog();
      session.connection(5);
      session.register_all();
      DllShowDialog();
      DllWritePosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
      break;
  }
  // Checked before the confirmation, so a sequence that gives another kind is reported as that and
  // not as a timeout.
  ASSERT_EQ(HostKind, kind);
  ASSERT_TRUE(session.confirm(0));
}

void ShowConfirmed(DriverSession& session, const std::string& fen) {
  DllWritePosition(fen);
  // A position sent by the host waits in state 1, the start position in state 0.
  ASSERT_TRUE(session.confirm(1)) << fen;
}
