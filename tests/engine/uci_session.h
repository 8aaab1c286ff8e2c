// Helpers for tests that talk to the engine as a GUI does: start it, run a search, and pick
// values out of its replies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine_process.h"

// An engine process whose banner has been read.
class UciEngine : public EngineProcess {
 public:
  explicit UciEngine(const std::string& working_dir = "") : EngineProcess({VORBLIT_BINARY}, working_dir) {
    skip_banner();
  }

  // Sends the go line and returns every line up to and including "bestmove".
  std::vector<std::string> search(std::string_view go_line, int timeout_ms = 30000);
  // Sends "isready" and returns the lines before "readyok" (empty when it never came, too).
  std::vector<std::string> lines_before_ready(int timeout_ms = 5000);
};

bool line_starts_with(std::string_view text, std::string_view prefix);

// The move of the "bestmove" line among the lines ("" when there is none) and its ponder move.
std::string bestmove_of(const std::vector<std::string>& lines);
std::string ponder_move_of(const std::vector<std::string>& lines);

// The last line that starts with the prefix, or "".
std::string last_line_starting(const std::vector<std::string>& lines, std::string_view prefix);
int count_lines_starting(const std::vector<std::string>& lines, std::string_view prefix);

// The number after the word in the line ("time" in "... time 35 ..."), if the word is there.
std::optional<std::int64_t> number_after(std::string_view line, std::string_view word);

// The score of the last "info depth" line: centipawns, or the mate distance for "score mate".
struct reported_score {
  bool mate = false;
  int value = 0;
};
std::optional<reported_score> last_score(const std::vector<std::string>& lines);
