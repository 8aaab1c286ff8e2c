// A driver on the test's thread: the real worker, a recording window, a timer the test pumps,
// the host's callbacks recorded as "Name(text)", and the user's board edited square by square.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "thread/ports.h"
#include "thread/recording_window.h"

// The host's timer, ticked by the test (the host's loop stands in for it).
class ManualTimer : public GuiTimer {
 public:
  void start(unsigned interval_ms, std::function<void()> on_tick) override;
  void stop() override;
  void forget() override { stop(); }
  void tick();
  bool running() const { return static_cast<bool>(on_tick_); }
  unsigned starts() const { return starts_; }

 private:
  std::function<void()> on_tick_;
  unsigned starts_ = 0;
};

class FolderPlatform : public Platform {
 public:
  explicit FolderPlatform(std::filesystem::path folder) : folder_(std::move(folder)) {}
  std::string module_path() override { return (folder_ / "libvel-QEL.so").string(); }
  std::string profile_folder() override { return (folder_ / "profile/").string(); }

 private:
  std::filesystem::path folder_;
};

// Every callback the host received, oldest first, e.g. "WhiteMoveInput(Pe2Pe4)".
extern std::vector<std::string> HostLog;
// Callbacks that arrived on a thread other than the test's.
extern int ForeignThreadCalls;

class DriverSession {
 public:
  DriverSession();
  ~DriverSession();
  DriverSession(const DriverSession&) = delete;
  DriverSession& operator=(const DriverSession&) = delete;

  // Registers every recording callback the host kind uses (kind 4 also the scan callback).
  void register_all();
  // Simulated connection attempts of `ms` each, `fails` of them failing.
  void connection(int ms, int fails = 0);

  // Ticks the timer until cond holds or the deadline passes; false on the deadline.
  bool pump_until(const std::function<bool()>& cond, int timeout_ms = 5000);
  void pump_for(int ms);
  // Pumps until the host log holds the line (counting from `from`).
  bool wait_log(const std::string& line, size_t from = 0, int timeout_ms = 5000);
  bool wait_state(int state, int timeout_ms = 5000);
  // Waits for the worker to ask for confirmation, presses OK and waits for the Board page.
  bool confirm(int shown_state);

  // The user's board: read from what the worker set up, edited, published.
  std::string board() const;
  void lift(const std::string& square);
  void put(const std::string& square, char piece);
  void move(const std::string& from, const std::string& to);
  void publish(const std::string& board);
  char mark(const std::string& square) const;
  std::string marks() const;

  std::filesystem::path folder;
  RecordingWindow window;
  ManualTimer timer;
  FolderPlatform platform;

 private:
  std::string user_board_;
};

// A host of the kind activated the board the way that GUI does, registered every callback it
// may (kind 1 none that changes its kind), and the start position was confirmed on the board.
void StartConfirmed(DriverSession& session, int kind);
// The host shows a position (FEN) and the user confirms it as it stands.
void ShowConfirmed(DriverSession& session, const std::string& fen);
