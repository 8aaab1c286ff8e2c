#include "board.h"

#include <cstring>

#include "attacks.h"
#include "bitboard.h"
#include "fen.h"
#include "search.h"
#include "think.h"
#include "tt.h"
#include "zobrist.h"

std::int32_t square_piece[64];
std::int32_t square_color[64];
std::int32_t side_to_move;
std::int32_t other_side;
std::int32_t castle_rights;
std::int32_t ep_square;
std::int32_t fifty_counter;
std::uint64_t position_key;
std::int32_t king_square[2];
std::int32_t piece_list_count[2][6];
std::int32_t piece_list[2][6][PIECE_LIST_CAPACITY];
std::int32_t piece_list_index[64];
// On cache-line boundaries: where the linker happened to let the occupancy sets straddle two
// lines, every move cost more (perft ran 8% slower).
alignas(64) Bitboard occupancy[3];
alignas(64) Bitboard piece_bitboards[2 * 7];
std::int32_t pawn_material[2];
std::int32_t piece_material[2];
std::int32_t piece_count[2][6];
std::int32_t game_ply;
std::int32_t search_ply;
undo_record undo_stack[UNDO_CAPACITY];
std::int32_t move_list_start[MAX_PLY];
scored_move move_list[MOVE_LIST_CAPACITY];

namespace {

// Leaves the board exactly as remove_piece on `from` and add_piece on `to` would, the piece
// list included (the last entry fills the gap and the piece goes to the end), in one pass.
inline void move_piece(int piece, int colour, int from, int to) {
  std::int32_t* list = piece_list[colour][piece];
  const int end = piece_list_count[colour][piece] - 1;
  const int place = piece_list_index[from];
  const int last = list[end];
  list[place] = last;
  piece_list_index[last] = place;
  list[end] = to;
  piece_list_index[to] = end;
  square_piece[from] = EMPTY;
  square_color[from] = NO_COLOR;
  square_piece[to] = piece;
  square_color[to] = colour;
  const Bitboard both = square_mask(from) | square_mask(to);
  occupancy[2] ^= both;
  occupancy[colour] ^= both;
  piece_bitboards[colour * 7 + piece] ^= both;
  if (piece == KING) king_square[colour] = to;
}

inline void move_piece_and_key(int piece, int colour, int from, int to) {
  move_piece(piece, colour, from, to);
  position_key ^= piece_keys[colour * 6 + piece][from] ^ piece_keys[colour * 6 + piece][to];
}

const castling_move* castling_move_to(int to) {
  for (const auto& side : castling_moves)
    for (const castling_move& c : side)
      if (c.king_to == to) return &c;
  return nullptr;
}

// Castling is refused out of check, through an occupied square, or across or onto an attacked
// square; the rook's own b-file square may be attacked.
bool castling_allowed(const castling_move& c, int side, int opp) {
  if (square_attacked(king_square[side], opp)) return false;
  for (int i = 0; i < c.empty_count; ++i)
    if (square_piece[c.empty_squares[i]] != EMPTY) return false;
  // The king passes the rook's destination on its way.
  return !square_attacked(c.rook_to, opp) && !square_attacked(c.king_to, opp);
}

// The rare parts of play_move and take_back stay out of line, so that the common path of a
// plain move or capture keeps its values in registers. The play_ ones return the change to
// the position key.

// Moves the rook of an allowed castling move.
[[gnu::noinline]] bool castle_rook(int side, int opp, int to) {
  const castling_move* castling = castling_move_to(to);
  if (!castling || !castling_allowed(*castling, side, opp)) return false;
  move_piece_and_key(ROOK, side, castling->rook_from, castling->rook_to);
  return true;
}

[[gnu::noinline]] std::uint64_t play_promotion(int side, int from, int to, int promotion) {
  add_piece(promotion, side, to);
  remove_piece(PAWN, side, from);
  lose_material(side, PAWN);
  gain_material(side, promotion);
  return piece_keys[side * 6 + promotion][to] ^ piece_keys[side * 6 + PAWN][from];
}

[[gnu::noinline]] std::uint64_t play_en_passant(int side, int opp, int to) {
  const int behind = side == WHITE ? to + 8 : to - 8;
  remove_piece(PAWN, opp, behind);
  lose_material(opp, PAWN);
  return piece_keys[opp * 6 + PAWN][behind];
}

[[gnu::noinline]] void take_back_promotion(int side, int from, int to, int promotion) {
  remove_piece(promotion, side, to);
  add_piece(PAWN, side, from);
  lose_material(side, promotion);
  gain_material(side, PAWN);
}

[[gnu::noinline]] void take_back_rook_or_pawn(int side, int opp, int to, int flags) {
  if (flags & FLAG_CASTLE) {
    const castling_move* castling = castling_move_to(to);
    move_piece(ROOK, side, castling->rook_to, castling->rook_from);
  }
  if (flags & FLAG_EN_PASSANT) {
    add_piece(PAWN, opp, side == WHITE ? to + 8 : to - 8);
    gain_material(opp, PAWN);
  }
}

}  // namespace

// Only a double step beside an enemy pawn records the square it passed: the enemy pawns that
// stand there are those a pawn of the colour on the passed square would attack.
void set_ep_square(int colour, int to) {
  const int passed = colour == WHITE ? to + 8 : to - 8;
  if (pawn_attacks[colour][passed] & piece_bitboards[(1 - colour) * 7 + PAWN]) ep_square = passed;
}

void clear_material_counters() {
  std::memset(piece_count, 0, sizeof piece_count);
  std::memset(pawn_material, 0, sizeof pawn_material);
  std::memset(piece_material, 0, sizeof piece_material);
}

int piece_material_of(int colour) { return piece_material[colour]; }

// A king carries no material and no count.
void lose_material(int colour, int piece) {
  if (piece == PAWN) {
    --piece_count[colour][PAWN];
    pawn_material[colour] -= piece_values[PAWN];
  } else if (piece != KING) {
    --piece_count[colour][piece];
    --piece_count[colour][NON_PAWN_COUNT];
    piece_material[colour] -= piece_values[piece];
  }
}

void gain_material(int colour, int piece) {
  if (piece == PAWN) {
    ++piece_count[colour][PAWN];
    pawn_material[colour] += piece_values[PAWN];
  } else if (piece != KING) {
    ++piece_count[colour][piece];
    ++piece_count[colour][NON_PAWN_COUNT];
    piece_material[colour] += piece_values[piece];
  }
}

void set_position(const char* text) {
  clear_material_counters();
  tt_clear();
  init_hash_keys();
  set_board_from_fen(text);
  hard_limit_ms = 0;
  search_ply = 0;
  game_ply = 0;
  move_list_start[0] = 0;
  seldepth = 0;
}

void trim_undo_stack() {
  if (game_ply < UNDO_TRIM_AT) return;
  std::memmove(undo_stack, undo_stack + game_ply - UNDO_TRIM_KEEP, sizeof(undo_record) * UNDO_TRIM_KEEP);
  game_ply = UNDO_TRIM_KEEP;
}

namespace {

// The moves that need an out-of-line step: castling, promotion, en passant.
constexpr int RARE_MOVE_FLAGS = FLAG_CASTLE | FLAG_PROMOTION | FLAG_EN_PASSANT;

template <bool may_be_rare = true>
[[gnu::always_inline]] inline void undo_move(int side, int opp);

// The body of play_move, for `side` to move; the caller passes the sides, which stay the same
// through a loop of moves played and taken back. A caller that knows the move is none of the
// rare kinds says so: their steps drop out, and with them every call out of line.
template <bool may_be_rare = true>
[[gnu::always_inline]] inline int try_move(packed_move move, int side, int opp) {
  const int from = move_from(move);
  const int to = move_to(move);
  const int flags = may_be_rare ? move_flags(move) : move_flags(move) & ~RARE_MOVE_FLAGS;

  // Step 1. Record what the move changes.
  const int piece = square_piece[from];
  const int captured = square_piece[to];
  undo_stack[game_ply] = undo_record{position_key, move, captured, castle_rights, ep_square, fifty_counter, piece};
  ++search_ply;
  ++game_ply;

  // Step 2. Castling: test the path, then move the rook.
  if ((flags & FLAG_CASTLE) && !castle_rook(side, opp, to)) [[unlikely]] {
    --search_ply;
    --game_ply;
    return 0;
  }
  // The key is built in a register and stored once, with the side change of step 9 in it.
  std::uint64_t key = position_key ^ side_key;

  // Step 3. Castling rights.
  const int rights = castle_mask[from] & castle_mask[to] & castle_rights;
  if (rights != castle_rights) [[unlikely]] {
    key ^= castle_keys[castle_rights] ^ castle_keys[rights];
    castle_rights = rights;
  }

  // Steps 4 and 5. En-passant square.
  if (ep_square != -1) [[unlikely]] {
    key ^= ep_keys[ep_square];
    ep_square = -1;
  }
  if (flags & FLAG_DOUBLE_STEP) {
    set_ep_square(side, to);
    if (ep_square != -1) key ^= ep_keys[ep_square];
  }

  // Step 6. Fifty-move counter and the captured piece.
  if (flags & (FLAG_CAPTURE | FLAG_PAWN)) {
    fifty_counter = 0;
    if (captured != EMPTY) {
      remove_piece(captured, opp, to);
      key ^= piece_keys[opp * 6 + captured][to];
      lose_material(opp, captured);
    }
  } else {
    ++fifty_counter;
  }

  // Step 7. The piece itself.
  if (flags & FLAG_PROMOTION) [[unlikely]] {
    key ^= play_promotion(side, from, to, move_promotion(move));
  } else {
    move_piece(piece, side, from, to);
    key ^= piece_keys[side * 6 + piece][from] ^ piece_keys[side * 6 + piece][to];
  }

  // Step 8. The pawn taken en passant stands behind the target square.
  if (flags & FLAG_EN_PASSANT) [[unlikely]] key ^= play_en_passant(side, opp, to);

  // Step 9. The other side moves.
  side_to_move = opp;
  other_side = side;
  position_key = key;

  // Step 10. The mover's king must not stand attacked.
  if (square_attacked(king_square[side], opp)) {
    undo_move<may_be_rare>(side, opp);
    return 0;
  }
  return 1;
}

// The body of take_back, after a move of `side`.
template <bool may_be_rare>
[[gnu::always_inline]] inline void undo_move(int side, int opp) {
  side_to_move = side;
  other_side = opp;
  --search_ply;
  --game_ply;
  const undo_record& record = undo_stack[game_ply];
  castle_rights = record.castle_rights;
  ep_square = record.ep_square;
  fifty_counter = record.fifty_counter;
  position_key = record.key;

  const packed_move move = record.move;
  const int from = move_from(move);
  const int to = move_to(move);
  const int flags = may_be_rare ? move_flags(move) : move_flags(move) & ~RARE_MOVE_FLAGS;

  if (flags & FLAG_PROMOTION) [[unlikely]]
    take_back_promotion(side, from, to, move_promotion(move));
  else
    move_piece(record.moved, side, to, from);

  if (record.captured != EMPTY) {
    add_piece(record.captured, opp, to);
    gain_material(opp, record.captured);
  }

  if (flags & (FLAG_CASTLE | FLAG_EN_PASSANT)) [[unlikely]] take_back_rook_or_pawn(side, opp, to, flags);
}

}  // namespace

int play_move(packed_move move) { return try_move(move, side_to_move, other_side); }

void take_back() { undo_move(other_side, side_to_move); }

namespace {

// The sides are constants here, which spares the loop their index arithmetic.
template <int side, int opp>
int count_legal_moves_of() {
  int count = 0;
  const int end = move_list_start[search_ply + 1];
  for (int i = move_list_start[search_ply]; i < end; ++i) {
    const packed_move move = move_list[i].move;
    if (move_flags(move) & RARE_MOVE_FLAGS) [[unlikely]] {
      if (!play_move(move)) continue;
      take_back();
    } else {
      if (!try_move<false>(move, side, opp)) continue;
      undo_move<false>(side, opp);
    }
    ++count;
  }
  return count;
}

}  // namespace

// Perft's leaves pass through here: the loop has play_move and take_back inline.
int count_legal_moves() {
  return side_to_move == WHITE ? count_legal_moves_of<WHITE, BLACK>() : count_legal_moves_of<BLACK, WHITE>();
}
