// Reads files of move-path counts: one position a line, "FEN ;D1 n ;D2 n ...", depths
// consecutive from 1.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

// Turns a count file into test cases: read_perft_file hands each text line to parse_perft_line and
// keeps the accepted ones with their line numbers, counted from 1 over all lines.
struct perft_case {
  int line_number;
  std::string fen;
  std::vector<std::uint64_t> counts;  // counts[d - 1] for depth d
};

// Empty lines and lines without counts give no case.
inline bool parse_perft_line(std::string_view line, perft_case& out) {
  const std::size_t first = line.find(';');
  if (first == std::string_view::npos) return false;
  std::string_view fen = line.substr(0, first);
  while (!fen.empty() && fen.back() == ' ') fen.remove_suffix(1);
  out.fen.assign(fen);
  out.counts.clear();
  std::size_t at = first;
  while (at != std::string_view::npos) {
    // A field runs from one semicolon to the next: "F ;D1 20 ;D2 400" has "D1 20 " and "D2 400",
    // which give counts {20, 400}.
    const std::size_t next = line.find(';', at + 1);
    std::string_view field = line.substr(at + 1, next == std::string_view::npos ? line.npos : next - at - 1);
    const std::size_t blank = field.find(' ');
    // The digits after D are not read; the order of the fields decides the depth. One malformed
    // field rejects the whole line.
    if (field.empty() || field[0] != 'D' || blank == std::string_view::npos) return false;
    std::uint64_t count = 0;
    for (char c : field.substr(blank + 1)) {
      // Stopping at a carriage return lets files with CRLF line ends parse too.
      if (c == ' ' || c == '\r') break;
      if (c < '0' || c > '9') return false;
      count = count * 10 + static_cast<std::uint64_t>(c - '0');
    }
    out.counts.push_back(count);
    at = next;
  }
  return !out.fen.empty() && !out.counts.empty();
}

inline std::vector<perft_case> read_perft_file(const std::string& path) {
  std::vector<perft_case> cases;
  std::ifstream in(path);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    perft_case c;
    c.line_number = number;
    if (parse_perft_line(line, c)) cases.push_back(c);
  }
  return cases;
}
