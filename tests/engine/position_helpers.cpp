/*
 * Lets tests read the engine's global position and check it for agreement with itself.
 * position_faults takes square_piece and square_color as the truth and derives occupancy, counts,
 * material and key from them, the key through key_from_scratch. listed_moves and listed read the
 * slice of move_list that belongs to search_ply, so the moves of that ply must have been generated
 * first.
 */
#include "position_helpers.h"

#include "bitboard.h"
#include "board.h"
#include "move_text.h"
#include "movegen.h"
#include "options.h"
#include "zobrist.h"

void prepare_engine_tables() {
  static const bool prepared = [] {
    set_option_defaults();
    init_settings();
    return true;
  }();
  (void)prepared;
}

// "e4" gives (8 - 4) * 8 + 4 = 36. The name is not checked: it needs a file letter from a to h and
// then a rank digit from 1 to 8.
int square_of(const char* name) { return (8 - (name[1] - '0')) * 8 + (name[0] - 'a'); }

Bitboard squares(std::initializer_list<const char*> names) {
  Bitboard set = 0;
  for (const char* name : names) set |= square_mask(square_of(name));
  return set;
}

std::vector<std::string> listed_moves() {
  std::vector<std::string> texts;
  for (int i = move_list_start[search_ply]; i < move_list_start[search_ply + 1]; ++i)
    texts.emplace_back(move_to_text(move_list[i].move));
  return texts;
}

// The pointer leads into move_list itself, so the entry is good only until that part of the list
// is written again.
const scored_move* listed(const char* text) {
  for (int i = move_list_start[search_ply]; i < move_list_start[search_ply + 1]; ++i)
    if (move_to_text(move_list[i].move) == std::string(text)) return &move_list[i];
  return nullptr;
}

std::uint64_t key_from_scratch() {
  std::uint64_t key = castle_keys[castle_rights];
  for (int s = 0; s < 64; ++s)
    if (square_piece[s] != EMPTY) key ^= piece_keys[square_color[s] * 6 + square_piece[s]][s];
  if (side_to_move == BLACK) key ^= side_key;
  if (ep_square != -1) key ^= ep_keys[ep_square];
  return key;
}

std::string position_faults() {
  std::string faults;
  auto fault = [&faults](const std::string& what) { faults += what + "; "; };
  if (side_to_move != WHITE && side_to_move != BLACK) fault("side to move");
  if (other_side != 1 - side_to_move) fault("other side");
  Bitboard by_colour[2] = {0, 0};
  int counts[2][6] = {};  // by piece type, kings included
  int non_pawns[2] = {0, 0};
  int pawns[2] = {0, 0};
  int material[2] = {0, 0};
  for (int s = 0; s < 64; ++s) {
    const int piece = square_piece[s];
    const int colour = square_color[s];
    if (piece == EMPTY) {
      if (colour != NO_COLOR) fault("colour on an empty square");
      continue;
    }
    by_colour[colour] |= square_mask(s);
    if (!(piece_bitboards[colour * 7 + piece] & square_mask(s))) fault("piece bitboard");
    const int place = piece_list_index[s];
    // The slot named for the square must lie below the count and hold that square. Two squares
    // cannot share a slot, and the count is compared with the board further down, so a leftover
    // entry shows as well.
    if (place >= piece_list_count[colour][piece] || piece_list[colour][piece][place] != s) fault("piece list");
    if (piece == KING && king_square[colour] != s) fault("king square");
    ++counts[colour][piece];
    if (piece == PAWN) pawns[colour] += piece_values[PAWN];
    if (piece != PAWN && piece != KING) material[colour] += piece_values[piece], ++non_pawns[colour];
  }
  for (int colour = 0; colour < 2; ++colour) {
    if (occupancy[colour] != by_colour[colour]) fault("occupancy");
    for (int piece = PAWN; piece <= KING; ++piece)
      if (piece_list_count[colour][piece] != counts[colour][piece]) fault("piece list count");
    for (int piece = PAWN; piece <= QUEEN; ++piece)
      if (piece_count[colour][piece] != counts[colour][piece]) fault("piece count");
    if (piece_count[colour][NON_PAWN_COUNT] != non_pawns[colour]) fault("non-pawn count");
    if (pawn_material[colour] != pawns[colour]) fault("pawn material");
    if (piece_material[colour] != material[colour]) fault("piece material");
    Bitboard union_of_pieces = 0;
    for (int piece = PAWN; piece <= KING; ++piece) union_of_pieces |= piece_bitboards[colour * 7 + piece];
    // The loop over the squares finds missing bits only; this finds a bit on a square where the
    // colour has no man.
    if (union_of_pieces != by_colour[colour]) fault("stray bitboard bit");
  }
  if (occupancy[2] != (by_colour[0] | by_colour[1])) fault("all-pieces occupancy");
  if (position_key != key_from_scratch()) fault("key");
  return faults;
}

void for_position_and_children(const std::function<void()>& check) {
  check();
  search_ply = 0;
  generate_all_moves();
  for (int i = move_list_start[0]; i < move_list_start[1]; ++i) {
    // A move that play_move refuses gets no take_back. The check must leave the position and the
    // list of ply 0 as they were, since the loop goes on reading them.
    if (!play_move(move_list[i].move)) continue;
    check();
    take_back();
  }
}
