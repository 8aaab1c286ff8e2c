/*
 * Counts leaves by walking the legal move tree on the engine's one shared board and move list, so
 * each move that play_move accepts is taken back before the next is tried.
 */
#include "perft.h"

#include <algorithm>
#include <cstdint>

#include "board.h"
#include "move_text.h"
#include "movegen.h"
#include "platform.h"
#include "uci.h"

namespace {

// Every move is played, with its legality test, and taken back, down to the leaves.
std::uint64_t count_leaves(int depth) {
  generate_perft_moves();
  // The last ply is counted without recursing; a depth of 0 would miss this test and recurse into
  // negative depths.
  if (depth == 1) return count_legal_moves();
  std::uint64_t count = 0;
  const int end = move_list_start[search_ply + 1];
  for (int i = move_list_start[search_ply]; i < end; ++i) {
    // A refused move is skipped without take_back.
    if (!play_move(move_list[i].move)) continue;
    count += count_leaves(depth - 1);
    take_back();
  }
  return count;
}

}  // namespace

double perft(int depth) { return depth == 0 ? 1 : perft_count(depth); }

// A double holds whole counts exactly up to 2^53.
double perft_count(int depth) { return static_cast<double>(count_leaves(depth)); }

void perft_divide(int depth) {
  const std::int64_t started = now_ms();
  generate_all_moves();
  send_line("%s", "");
  double total = 0;
  const int end = move_list_start[search_ply + 1];
  for (int i = move_list_start[search_ply]; i < end; ++i) {
    const packed_move move = move_list[i].move;
    if (!play_move(move)) continue;
    // At depth 1 the move just played is itself the one leaf.
    const double count = depth == 1 ? 1 : perft_count(depth - 1);
    take_back();
    send_line(" %s - %0.0f", move_to_text(move), count);
    total += count;
  }
  // The time includes printing the move lines.
  const std::int64_t elapsed = now_ms() - started;
  send_line("\n Perft %d Summary", depth);
  send_line(" Nodes: %0.0f", total);
  send_line(" Time: %0.2f sec", static_cast<double>(elapsed) / 1000.0);
  // A run that takes no measurable time counts as one millisecond.
  send_line(" Nodes/sec: %0.0f\n", total * 1000 / static_cast<double>(std::max<std::int64_t>(elapsed, 1)));
}
