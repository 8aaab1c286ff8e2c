/*
 * Turns the engine's text replies into values that tests can compare. The functions take the lines
 * that a read returned, pick the last one with a given prefix and extract the word after a
 * keyword. A missing line or word comes through as an empty string or nullopt, not as an error.
 */
#include "uci_session.h"

#include <cstdlib>

std::vector<std::string> UciEngine::search(std::string_view go_line, int timeout_ms) {
  send(go_line);
  return read_until("bestmove", timeout_ms);
}

std::vector<std::string> UciEngine::lines_before_ready(int timeout_ms) {
  send("isready");
  std::vector<std::string> lines = read_until("readyok", timeout_ms);
  // A timeout gives an empty vector, on which pop_back would be undefined.
  if (!lines.empty()) lines.pop_back();
  return lines;
}

bool line_starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

namespace {

// The blank-separated word that follows `word` in the line, or "".
std::string word_after(std::string_view line, std::string_view word) {
  std::size_t at = 0;
  while ((at = line.find(word, at)) != std::string_view::npos) {
    const bool starts_word = at == 0 || line[at - 1] == ' ';
    const std::size_t end = at + word.size();
    if (starts_word && end < line.size() && line[end] == ' ') {
      const std::size_t value_end = line.find(' ', end + 1);
      return std::string(line.substr(end + 1, value_end == std::string_view::npos
                                                  ? std::string_view::npos
                                                  : value_end - end - 1));
    }
    at = end;
  }
  return "";
}

}  // namespace

std::string bestmove_of(const std::vector<std::string>& lines) {
  return word_after(last_line_starting(lines, "bestmove "), "bestmove");
}

std::string ponder_move_of(const std::vector<std::string>& lines) {
  return word_after(last_line_starting(lines, "bestmove "), "ponder");
}

std::string last_line_starting(const std::vector<std::string>& lines, std::string_view prefix) {
  for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    if (line_starts_with(*it, prefix)) return *it;
  return "";
}

int count_lines_starting(const std::vector<std::string>& lines, std::string_view prefix) {
  int count = 0;
  for (const std::string& line : lines) count += line_starts_with(line, prefix);
  return count;
}

std::optional<std::int64_t> number_after(std::string_view line, std::string_view word) {
  const std::string value = word_after(line, word);
  if (value.empty()) return std::nullopt;
  // Text that is not a number gives 0 here, not nullopt.
  return std::strtoll(value.c_str(), nullptr, 10);
}

std::optional<reported_score> last_score(const std::vector<std::string>& lines) {
  // Only the last such line counts: if it carries no score, earlier ones are not consulted.
  const std::string line = last_line_starting(lines, "info depth ");
  if (auto cp = number_after(line, "cp")) return reported_score{false, static_cast<int>(*cp)};
  if (auto mate = number_after(line, "mate")) return reported_score{true, static_cast<int>(*mate)};
  return std::nullopt;
}
