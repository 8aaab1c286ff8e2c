// The worker thread (AThread): the simulated e-board. One per driver start. It never calls the
// host or touches a widget: it pushes board-to-host events and waits in a synchronised call
// while the GUI thread dispatches them.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/rules.h"
#include "sync/sync_gate.h"
#include "thread/host_queue.h"
#include "thread/notation.h"
#include "var/positions.h"

class AThread {
 public:
  AThread();

  // The thread body: passes until terminated, then the ending work.
  void Execute();
  // GUI thread, inside a synchronised call: pops every pending event and acts on its code.
  void DispatchSync();

  void Terminate();
  bool Terminated() const { return terminated_; }
  SyncGate& Gate() { return gate_; }

  // Worker state; the window sees Pos only inside a synchronised call.
  TBoardPos Pos;
  std::vector<Thist> History;  // entries 1..HistCount; slot 0 unused
  int32_t HistCount = 0;
  bool PosChanged = true;
  int32_t ScanState = 1;

  int HistCapacity() const { return static_cast<int>(History.size()) - 1; }

 private:
  // The loop's steps.
  bool Pass();
  void ClockEvent(const TClockTime& white, const TClockTime& black, char run_side);
  void CastlingUpdate(const TBoardPos& next);
  void ShowHostPosition(const TBoardPos& next);
  void HostMove(const TBoardPos& prev, const TBoardMove& move, const TBoardPos& next);
  void AppendHistory(const TBoardMove& move);
  void SetHistory(const TBoardPos& first);
  // Drops the peeked event (a no-op once the host has reset the ring); DriverLock held.
  void DropPeeked() { DropQueueHeadIf(peeked_); }

  // Commands, confirmation and set-up.
  void HandleCommand();
  void NewGameCommand();
  void TakebackCommand();
  void SetupCommand();
  void UserMoveCommand();
  void WaitForBoard(TBoardPos& pos);
  void SetupMode();
  void EndSetup(const std::string& board, bool last_had_white_king);
  void PostBoardPage(char mode);
  void PostSetupBoard();
  void ScanTakeback(const TBoardPos& pos, const Thist& entry);

  // Connection and board reads.
  void ConnectionStep();
  void RestartConnection();
  void SimulateConnect();
  void Disconnect(bool forced);
  std::string PollBoard();

  // Scanning.
  void WaitForMove(const TBoardMove& move, const TBoardPos& pos);
  void ScanBoard(const Thist& previous, const Thist& current, const TBoardPos& pos);
  void MarkTakeback(const Thist& entry);
  void ShowMarks();
  // Polls until the board changes; empty when halted first.
  std::string WaitForChange();
  // The start position or a board without kings: sets the command "n" or "s".
  bool BoardRequest(const std::string& board, bool in_scan);

  // Reporting: push an event (synchronising first when the ring is full) and synchronise.
  void Report(int32_t code, const std::string& text = "");
  bool Synchronize();
  void SynchronizeIfPending();
  // Terminated, or the board deactivated: every wait ends.
  bool Halted() const;
  // Waits a short slice or until woken (a board published, a button, an export, a stop).
  void Idle();
  std::string PositionText(const TBoardPos& pos) const;
  // WaitingForOk set under DriverLock: the user must confirm before the worker goes on.
  void RequireConfirmation();

  std::atomic<bool> terminated_{false};
  SyncGate gate_;
  std::vector<TRuleMove> scan_moves_;  // legal moves of the watched position
  std::string position_marks_ = std::string(64, '.');  // its mate, stalemate or check mark
  uint64_t peeked_ = 0;  // the host event this pass acts on
};

// The window's state change (GUI thread): the shared window fields first (the side to move,
// a new game unturned unless `turned`), then the window itself.
void ShowWindowState(const std::optional<std::string>& board, char side, int state, bool turned = false);

// The text of code 12 when the start position stands turned on the user's board (a new game
// set up turned): the confirmation keeps that turn.
inline constexpr std::string_view TurnedStartText = "turned";

// Acts on one board-to-host event (GUI thread): a host callback or a window method.
void DispatchEvent(int32_t code, const std::string& text, const TBoardPos& worker_pos);

// Wakes an idle worker at once; called by exports, window buttons and the stop.
void WakeWorker();
// A forked child: a fresh wake signal in place of the copy, which may count the parent's waiting
// worker or be held by it.
void RenewWakeSignal();

// The marks of the last scan as the window may read them at any time (copied under DriverLock).
std::string PublishedScanMarks();
