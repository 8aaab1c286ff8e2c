/*
 * Referees a game on the engine's own global board. A move text is looked up in the generated move
 * list, and play_move then decides whether the move stands. The list has to match the position, so
 * it is generated again after each move played or taken back here.
 */
#include "game_rules.h"

#include "attacks.h"
#include "board.h"
#include "movegen.h"
#include "move_text.h"
#include "options.h"
#include "random.h"
#include "search.h"
#include "tt.h"
#include "zobrist.h"

namespace {

void start_engine_once() {
  static bool started = false;
  if (started) return;
  started = true;
  engine_srand(1);
  set_option_defaults();
  init_settings();
  tt_allocate(2);
  init_hash_keys();
}

void generate_root() {
  search_ply = 0;
  generate_all_moves();
}

// Earlier occurrences of the current position since the last capture or pawn move.
int earlier_occurrences() {
  // With game_ply 12 and fifty_counter 8 the loop reads entries 10, 8, 6 and 4, all with the same
  // side to move. A clock taken from the FEN can exceed the plies played, hence the floor of 0.
  int first = game_ply - fifty_counter;
  if (first < 0) first = 0;
  int count = 0;
  for (int i = game_ply - 2; i >= first; i -= 2) count += undo_stack[i].key == position_key;
  return count;
}

}  // namespace

void referee_start(const char* fen) {
  start_engine_once();
  set_position(fen);
  generate_root();
}

namespace {

// The generated move that the text names exactly, or 0.
packed_move move_named(const std::string& move) {
  if (move.size() < 4 || move.size() > 5) return 0;
  const int index = parse_move_text(move.c_str());
  if (index < 0) return 0;
  const packed_move m = move_list[index].move;
  // parse_move_text reads a missing promotion letter as a queen; the referee wants it written.
  if ((move_flags(m) & FLAG_PROMOTION) && move.size() != 5) return 0;
  // Refuses a spelling that the parser accepts but move_to_text would not produce.
  if (std::string(move_to_text(m)) != move) return 0;
  return m;
}

}  // namespace

bool referee_play(const std::string& move) {
  const packed_move m = move_named(move);
  if (m == 0 || !play_move(m)) return false;
  generate_root();
  return true;
}

bool referee_allows(const std::string& move) {
  const packed_move m = move_named(move);
  if (m == 0 || !play_move(m)) return false;
  take_back();
  generate_root();
  return true;
}

game_result referee_result() {
  if (count_legal_moves() == 0)
    return side_in_check(side_to_move) ? game_result::checkmate : game_result::stalemate;
  // Comes after the mate test, so a mating move that brings the counter to 100 still counts as
  // checkmate.
  if (fifty_counter >= 100) return game_result::fifty_moves;
  if (insufficient_material()) return game_result::insufficient_material;
  // Two earlier occurrences and the current one make three.
  if (earlier_occurrences() >= 2) return game_result::repetition;
  return game_result::playing;
}

int referee_side_to_move() { return side_to_move; }
