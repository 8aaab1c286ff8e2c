// The GUI thread's half of the board-to-host ring: every pending event goes to the host callback
// or the window method its code names. Runs inside a synchronised call while the worker waits.
#include <mutex>
#include <optional>
#include <string>

#include "sync/sync_ring.h"
#include "thread/device.h"
#include "thread/driver_control.h"
#include "thread/host_state.h"
#include "thread/ports.h"
#include "thread/text_util.h"
#include "thread/worker.h"

namespace {

void call_text(DgtTextCallback callback, const std::string& text) {
  if (callback) callback(text.c_str());
}

void call_plain(DgtPlainCallback callback) {
  if (callback) callback();
}

// The Board page shows the user's board in White's view: turned back when the user's board
// stands turned, so view, clicks and marks agree.
std::string board_page_view(const std::string& text) {
  std::string board = text.substr(0, 64);
  if (BoardFlipped) ReverseText(board);
  return board;
}

// "W,B": White's clock before the first comma, Black's after it.
void dispatch_clocks(const std::string& text) {
  const size_t comma = text.find(',');
  const std::string white = text.substr(0, comma);
  const std::string black = comma == std::string::npos ? "" : text.substr(comma + 1);
  call_text(Callbacks.WClock, white);
  call_text(Callbacks.BClock, black);
}

}  // namespace

void ShowWindowState(const std::optional<std::string>& board, char side, int state, bool turned) {
  if (side == 'w' || side == 'b') FormModel.SideToMove = side;
  if (state == 0) {
    std::lock_guard lock(DriverLock);
    FormModel.Flipped = turned;  // a new game is shown unturned unless set up turned
  }
  Ports.window->show_state(board, side, state);
}

void DispatchEvent(int32_t code, const std::string& text, const TBoardPos& worker_pos) {
  WindowPort& window = *Ports.window;
  switch (code) {
    case 1: call_text(Callbacks.WhiteMoveInput, text); break;
    case 2: call_text(Callbacks.BlackMoveInput, text); break;
    case 3: call_plain(Callbacks.WhiteTakeback); break;
    case 4: call_plain(Callbacks.BlackTakeback); break;
    case 5: call_text(Callbacks.StableBoard, text); break;
    case 6: call_text(Callbacks.Scan, text); break;
    case 7: call_text(Callbacks.NewGame, text); break;
    case 8: dispatch_clocks(text); break;
    case 9: call_plain(Callbacks.StartSetup); break;
    case 10: call_text(Callbacks.StopSetupWTM, text); break;
    case 11: call_text(Callbacks.StopSetupBTM, text); break;
    case 12: ShowWindowState(StartPos.Board, 'w', 0, text == TurnedStartText); break;
    case 13: ShowWindowState(worker_pos.Board, worker_pos.Side, 1); break;
    case 14: ShowWindowState(worker_pos.Board, worker_pos.Side, 2); break;
    case 15: window.show_connection_failed(); break;
    case 17: {
      char status;
      {
        std::lock_guard lock(DriverLock);
        status = ConnectStatus;
      }
      ShowWindowState(std::nullopt, status, 5);
      break;
    }
    case 19: window.connection_done(); break;
    case 20: ShowWindowState(std::string(64, '.'), ' ', 3); break;
    case 21:
      if (text.size() == 64) window.show_setup_board(text);
      break;
    // A board text with its side letter; any other length is not one of ours.
    case 24:
      if (text.size() == 65) ShowWindowState(board_page_view(text), text[64], 4);
      break;
    case 25:
      if (text.size() == 65) window.show_scanned_board(board_page_view(text), text[64]);
      break;
    default: break;
  }
}

void AThread::DispatchSync() {
  const uint32_t generation = StopGeneration;
  const int32_t count = SyncCount;
  for (int32_t i = 0; i < count; ++i) {
    int32_t code;
    std::string text;
    PopSync(code, text);
    DispatchEvent(code, text, Pos);
    // A host that stopped the driver from inside the call: the ring may belong to a new start.
    if (StopGeneration != generation) return;
  }
}
