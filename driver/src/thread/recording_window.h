// The window for a host without a display, and for tests: it builds nothing, shows nothing and
// records each call as one line, e.g. "show_state(<64 letters>,w,0)". It keeps the newest lines
// only, so a long headless session does not grow without end.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "thread/ports.h"

class RecordingWindow : public WindowPort {
 public:
  explicit RecordingWindow(ScreenMetrics metrics = {}) : metrics_(metrics) {}

  bool build() override;
  ScreenMetrics metrics() override { return metrics_; }
  void create_pictures() override;
  void release_pictures() override;
  void set_about(const std::string& name, const std::string& version, const std::string& date) override;
  void show_state(const std::optional<std::string>& board, char side, int state) override;
  void show_setup_board(const std::optional<std::string>& board) override;
  void show_scanned_board(const std::optional<std::string>& board, char side) override;
  void show_connection_failed() override;
  void connection_done() override;
  void hide() override;
  void close() override;

  std::vector<std::string> calls() const { return {calls_.begin(), calls_.end()}; }
  void clear() { calls_.clear(); }
  // The state of the last show_state call, -1 when none; whether the window is shown.
  int last_state() const { return last_state_; }
  bool visible() const { return visible_; }
  bool pictures() const { return pictures_; }

 private:
  void record(std::string line);

  ScreenMetrics metrics_;
  std::deque<std::string> calls_;
  int last_state_ = -1;
  bool visible_ = false;
  bool pictures_ = false;
};
