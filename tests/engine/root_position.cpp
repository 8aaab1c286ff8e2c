/*
 * Plays the moves on the engine's global position and generates the root list anew after each one,
 * because root_move finds a text's move through that list.
 */
#include "root_position.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "board.h"
#include "move_text.h"
#include "movegen.h"

namespace {

void generate_root_moves() {
  search_ply = 0;
  generate_all_moves();
}

}  // namespace

void set_root_position(const char* fen, const char* moves) {
  set_position(fen);
  generate_root_moves();
  std::istringstream in(moves);
  for (std::string move; in >> move;) {
    const packed_move m = root_move(move.c_str());
    // Zero is tested first, so play_move is not called for a text without a move.
    if (m == 0 || !play_move(m)) {
      ADD_FAILURE() << "the position does not allow " << move;
      return;
    }
    generate_root_moves();
  }
}

packed_move root_move(const char* text) {
  const int index = parse_move_text(text);
  EXPECT_GE(index, 0) << text;
  return index >= 0 ? move_list[index].move : 0;
}
