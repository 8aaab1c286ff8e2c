/*
 * Turns window calls into text lines and keeps the latest state, visibility and picture flags for
 * callers to query. Nothing here locks, so it relies on WindowPort's rule that members run on the
 * GUI thread.
 */
#include "thread/recording_window.h"

#include "thread/host_state.h"

namespace {
constexpr size_t kept_calls = 400;

std::string board_or_none(const std::optional<std::string>& board) { return board ? *board : "none"; }
}  // namespace

void RecordingWindow::record(std::string line) {
  calls_.push_back(std::move(line));
  // One line comes in and at most one goes out, so the list settles at 400 and loses its oldest
  // line first.
  if (calls_.size() > kept_calls) calls_.pop_front();
}

bool RecordingWindow::build() {
  // Set although nothing is drawn, because the worker acts only while WindowUp is true.
  FormModel.WindowUp = true;
  record("build()");
  return true;
}

void RecordingWindow::create_pictures() {
  pictures_ = true;
  record("create_pictures()");
}

void RecordingWindow::release_pictures() {
  pictures_ = false;
  record("release_pictures()");
}

void RecordingWindow::set_about(const std::string& name, const std::string& version, const std::string& date) {
  record("set_about(" + name + "," + version + "," + date + ")");
}

void RecordingWindow::show_state(const std::optional<std::string>& board, char side, int state) {
  last_state_ = state;
  visible_ = true;
  record("show_state(" + board_or_none(board) + "," + std::string(1, side) + "," + std::to_string(state) + ")");
}

void RecordingWindow::show_setup_board(const std::optional<std::string>& board) {
  record("show_setup_board(" + board_or_none(board) + ")");
}

void RecordingWindow::show_scanned_board(const std::optional<std::string>& board, char side) {
  record("show_scanned_board(" + board_or_none(board) + "," + std::string(1, side) + ")");
}

void RecordingWindow::show_connection_failed() { record("show_connection_failed()"); }
void RecordingWindow::connection_done() { record("connection_done()"); }

void RecordingWindow::hide() {
  visible_ = false;
  record("hide()");
}

void RecordingWindow::close() {
  // WindowUp and the pictures flag stay as they are, so show_state can follow without another
  // build.
  visible_ = false;
  record("close()");
}
