#include "movegen.h"

#include <array>
#include <bit>
#include <cstdint>

#include "attacks.h"
#include "bitboard.h"
#include "board.h"
#include "move_order.h"

namespace {

constexpr std::array<std::array<std::int8_t, 64>, 64> distance_table = [] {
  std::array<std::array<std::int8_t, 64>, 64> t{};
  for (int a = 0; a < 64; ++a)
    for (int b = 0; b < 64; ++b) {
      const int rows = a / 8 > b / 8 ? a / 8 - b / 8 : b / 8 - a / 8;
      const int cols = a % 8 > b % 8 ? a % 8 - b % 8 : b % 8 - a % 8;
      t[a][b] = static_cast<std::int8_t>(rows > cols ? rows : cols);
    }
  return t;
}();

inline int distance(int a, int b) { return distance_table[a][b]; }

// The end of the list being written; a generator stores it in move_list_start once, at its end.
scored_move* list_end;

inline void begin_list() { list_end = move_list + move_list_start[search_ply]; }
inline void end_list() { move_list_start[search_ply + 1] = static_cast<int>(list_end - move_list); }

inline void push(packed_move move, int score) { *list_end++ = scored_move{move, score}; }

// The scoring pushes; they write through list_end, so only a generator's own steps call them.
void push_pawn_or_castle_move(int from, int to, int flags);
void push_pawn_move_qs(int from, int to, int flags);
void push_piece_quiet(int from, int to);
void push_piece_capture(int from, int to);
void push_piece_capture_qs(int from, int to);
void push_king_move(int from, int to, int flags);
void append_king_moves();

inline bool on_last_rank(int to) { return side_to_move == WHITE ? to <= 7 : to >= 56; }

inline bool holds(int square, int piece, int colour) {
  return square_piece[square] == piece && square_color[square] == colour;
}

// The square a step from `square` reaches through the 10x12 board, -1 off the board.
constexpr int step_from(int square, int offset) { return mailbox[mailbox_index[square] + offset]; }

// The squares a slider crosses from each square in each of the king's step directions, nearest
// first and ended by -1, and each slider's step directions as indices of the king's.
using ray_list = std::array<std::int8_t, 8>;
constexpr std::array<std::array<ray_list, 8>, 64> slider_rays = [] {
  std::array<std::array<ray_list, 8>, 64> rays{};
  for (int q = 0; q < 64; ++q)
    for (int k = 0; k < 8; ++k) {
      int n = 0;
      for (int t = step_from(q, step_offsets[KING][k]); t >= 0; t = step_from(t, step_offsets[KING][k]))
        rays[q][k][n++] = static_cast<std::int8_t>(t);
      rays[q][k][n] = -1;
    }
  return rays;
}();
constexpr std::array<std::array<std::int8_t, 8>, 6> slider_directions = [] {
  std::array<std::array<std::int8_t, 8>, 6> d{};
  for (int piece = BISHOP; piece <= QUEEN; ++piece)
    for (int k = 0; k < step_counts[piece]; ++k)
      for (int j = 0; j < 8; ++j)
        if (step_offsets[KING][j] == step_offsets[piece][k]) d[piece][k] = static_cast<std::int8_t>(j);
  return d;
}();

// The destinations of this ply's killers and of two plies up: a quiet move elsewhere is none of
// them, and quiet_score would give it no more than the malus.
Bitboard killer_targets;

inline Bitboard target_mask(packed_move m) { return square_mask(move_to(m)); }

inline void prepare_killer_targets() {
  const int p = search_ply;
  killer_targets = target_mask(mate_killer[p]) | target_mask(killer_first[p]) | target_mask(killer_second[p]);
  if (p >= 2) killer_targets |= target_mask(mate_killer[p - 2]) | target_mask(killer_first[p - 2]) | target_mask(killer_second[p - 2]);
}

// The quiet moves near the root pay for a destination within reach of a cheaper enemy piece.
inline void prepare_quiet_scores() {
  prepare_killer_targets();
  if (search_ply <= QUIET_MALUS_MAX_PLY) find_lesser_attacks(side_to_move);
}

// The squares on which the malus falls for a piece of the kind.
inline Bitboard quiet_threats(int piece) { return search_ply <= QUIET_MALUS_MAX_PLY ? lesser_attacks[piece] : 0; }

// A quiet move of a knight, bishop, rook, queen or king, scored as by quiet_score.
inline void push_quiet(int from, int to, Bitboard threats) {
  const packed_move m = make_move(from, to, EMPTY, 0);
  const Bitboard bit = square_mask(to);
  if (killer_targets & bit)
    push(m, quiet_score(m, from, to, false, true));
  else
    push(m, (threats & bit) ? -QUIET_MALUS : 0);
}

inline void push_capture(int from, int to) { push(make_move(from, to, EMPTY, FLAG_CAPTURE), capture_score(from, to)); }

// En passant by the pawns of the side to move beside the target, the a-file side first.
template <void (*push_pawn)(int, int, int)>
void push_en_passant() {
  const int t = ep_square;
  if (t == -1) return;
  const int s = side_to_move;
  constexpr int flags = FLAG_PAWN | FLAG_EN_PASSANT | FLAG_CAPTURE;
  const int west = s == WHITE ? t + 7 : t - 9;
  const int east = s == WHITE ? t + 9 : t - 7;
  if (t % 8 != 0 && holds(west, PAWN, s)) push_pawn(west, t, flags);
  if (t % 8 != 7 && holds(east, PAWN, s)) push_pawn(east, t, flags);
}

// The two captures of the pawn on `q`, the one toward the a-file first.
template <void (*push_pawn)(int, int, int)>
void push_pawn_captures(int q) {
  const int e = other_side;
  const int ahead = q + (side_to_move == WHITE ? -8 : 8);
  const int f = q % 8;
  if (f > 0 && square_color[ahead - 1] == e) push_pawn(q, ahead - 1, FLAG_PAWN | FLAG_CAPTURE);
  if (f < 7 && square_color[ahead + 1] == e) push_pawn(q, ahead + 1, FLAG_PAWN | FLAG_CAPTURE);
}

// A pawn's step onto an empty square short of the last rank: a pawn fears no cheaper piece, so
// only a killer has a score.
inline void push_pawn_step(int from, int to, int flags) {
  const packed_move m = make_move(from, to, EMPTY, flags);
  push(m, (killer_targets & square_mask(to)) ? quiet_score(m, from, to, true, true) : 0);
}

// The pawns of the side to move with something to capture; most have none.
inline Bitboard capturing_pawns() {
  return piece_bitboards[side_to_move * 7 + PAWN] & pawn_attacks_of(other_side, occupancy[other_side]);
}

void generate_pawn_moves() {
  const int s = side_to_move;
  const int forward = s == WHITE ? -8 : 8;
  const Bitboard capturers = capturing_pawns();
  for (int i = 0; i < piece_list_count[s][PAWN]; ++i) {
    const int q = piece_list[s][PAWN][i];
    // A pawn that stands on its last rank has nowhere to go.
    if (on_last_rank(q)) continue;
    if (capturers & square_mask(q)) push_pawn_captures<push_pawn_or_castle_move>(q);
    const int ahead = q + forward;
    if (square_piece[ahead] != EMPTY) continue;
    if (on_last_rank(ahead)) {
      push_pawn_or_castle_move(q, ahead, FLAG_PAWN);
      continue;
    }
    push_pawn_step(q, ahead, FLAG_PAWN);
    const bool home = s == WHITE ? q >= 48 && q < 56 : q >= 8 && q < 16;
    if (home && square_piece[ahead + forward] == EMPTY) push_pawn_step(q, ahead + forward, FLAG_PAWN | FLAG_DOUBLE_STEP);
  }
}

// The knight's and the king's steps run in the order of their board squares.
void generate_knight_moves() {
  const int s = side_to_move;
  const Bitboard threats = quiet_threats(KNIGHT);
  const Bitboard reach = ~occupancy[s];
  for (int i = 0; i < piece_list_count[s][KNIGHT]; ++i) {
    const int q = piece_list[s][KNIGHT][i];
    for (Bitboard steps = board_order(knight_steps[q] & reach); steps; steps &= steps - 1) {
      const int t = std::countr_zero(steps);
      if (square_piece[t] == EMPTY)
        push_quiet(q, t, threats);
      else
        push_capture(q, t);
    }
  }
}

void generate_slider_moves(int piece) {
  const int s = side_to_move;
  const int e = other_side;
  const Bitboard threats = quiet_threats(piece);
  for (int i = 0; i < piece_list_count[s][piece]; ++i) {
    const int q = piece_list[s][piece][i];
    for (int k = 0; k < step_counts[piece]; ++k) {
      for (const std::int8_t* ray = slider_rays[q][slider_directions[piece][k]].data(); *ray >= 0; ++ray) {
        const int t = *ray;
        if (square_piece[t] == EMPTY) {
          push_quiet(q, t, threats);
          continue;
        }
        if (square_color[t] == e) push_capture(q, t);
        break;
      }
    }
  }
}

// Every step of the king of the side to move onto an empty or an enemy square, in step order,
// handed to `visit(from, to)`. A king never steps next to the enemy king: the attack tests do
// not count kings.
template <typename Visit>
void for_each_king_step(Visit visit) {
  const int s = side_to_move;
  const int enemy_king = king_square[other_side];
  const Bitboard reach = ~(occupancy[s] | king_steps[enemy_king] | square_mask(enemy_king));
  for (int i = 0; i < piece_list_count[s][KING]; ++i) {
    const int q = piece_list[s][KING][i];
    for (Bitboard steps = board_order(king_steps[q] & reach); steps; steps &= steps - 1) visit(q, std::countr_zero(steps));
  }
}

void generate_plain_king_moves() {
  const Bitboard threats = quiet_threats(KING);
  for_each_king_step([threats](int from, int to) {
    if (square_piece[to] == EMPTY)
      push_quiet(from, to, threats);
    else
      push_capture(from, to);
  });
}

// The squares that must be empty for each castling move, as bits.
constexpr std::array<std::array<Bitboard, 2>, 2> castling_paths = [] {
  std::array<std::array<Bitboard, 2>, 2> paths{};
  for (int colour = 0; colour < 2; ++colour)
    for (int k = 0; k < 2; ++k) {
      const castling_move& c = castling_moves[colour][k];
      for (int i = 0; i < c.empty_count; ++i) paths[colour][k] |= square_mask(c.empty_squares[i]);
    }
  return paths;
}();

// Castling rights imply king and rook at home; attacks are play_move's test.
template <void (*push_castle)(int, int, int)>
void generate_castling() {
  const int s = side_to_move;
  if (!(castle_rights & (castling_moves[s][0].right | castling_moves[s][1].right))) return;
  const int enemy_king = king_square[other_side];
  for (int k = 0; k < 2; ++k) {
    const castling_move& c = castling_moves[s][k];
    if (!(castle_rights & c.right) || (occupancy[2] & castling_paths[s][k]) || distance(enemy_king, c.king_to) < 2)
      continue;
    push_castle(c.king_from, c.king_to, FLAG_CASTLE);
  }
}

// The first piece met walking from `square` in the direction, or -1 at the edge.
inline int first_piece_from(int square, int offset) {
  for (int t = step_from(square, offset); t >= 0; t = step_from(t, offset))
    if (square_piece[t] != EMPTY) return t;
  return -1;
}

// The sliders on `found` that reach `target` along the lines of `piece`, in its step order; only
// two or more need the walk that finds the order.
void push_sliders_reaching(int target, Bitboard found, int piece, void (*push_move)(int, int)) {
  if (!found) return;
  if (!(found & (found - 1))) {
    push_move(square_bit(std::countr_zero(found)), target);
    return;
  }
  for (int k = 0; k < step_counts[piece]; ++k) {
    const int t = first_piece_from(target, step_offsets[piece][k]);
    if (t >= 0 && (found & square_mask(t))) push_move(t, target);
  }
}

// Every knight, bishop, rook or queen of the side to move that reaches `target` in one move,
// pushed through `push_move`: knights by step order, then the diagonal sliders, then the
// orthogonal ones.
void push_pieces_reaching(int target, void (*push_move)(int, int)) {
  const int s = side_to_move;
  const Bitboard* own = piece_bitboards + s * 7;
  for (Bitboard knights = board_order(knight_steps[target] & own[KNIGHT]); knights; knights &= knights - 1)
    push_move(std::countr_zero(knights), target);
  const int bit = square_bit(target);
  push_sliders_reaching(target, diagonal_attacks(bit, occupancy[2]) & (own[BISHOP] | own[QUEEN]), BISHOP, push_move);
  push_sliders_reaching(target, orthogonal_attacks(bit, occupancy[2]) & (own[ROOK] | own[QUEEN]), ROOK, push_move);
}

// Moves onto a square between the king and a sliding checker.
void push_interpositions(int b) {
  const int s = side_to_move;
  const int behind = s == WHITE ? b + 8 : b - 8;
  const bool behind_on_board = s == WHITE ? b <= 47 : b >= 16;
  if (behind_on_board && holds(behind, PAWN, s)) push_pawn_or_castle_move(behind, b, FLAG_PAWN);
  const bool double_step_rank = s == WHITE ? b >= 32 && b < 40 : b >= 24 && b < 32;
  const int two_behind = s == WHITE ? b + 16 : b - 16;
  if (double_step_rank && square_piece[behind] == EMPTY && holds(two_behind, PAWN, s))
    push_pawn_or_castle_move(two_behind, b, FLAG_PAWN | FLAG_DOUBLE_STEP);
  push_pieces_reaching(b, push_piece_quiet);
}

void push_checker_captures(int c) {
  const int s = side_to_move;
  const int f = c % 8;
  if (s == WHITE ? c <= 47 : c >= 16) {
    // The pawn on the a-file side first for White, on the h-file side first for Black.
    const int first = s == WHITE ? c + 7 : c - 7;
    const int second = s == WHITE ? c + 9 : c - 9;
    const bool first_on_board = s == WHITE ? f > 0 : f < 7;
    const bool second_on_board = s == WHITE ? f < 7 : f > 0;
    if (first_on_board && holds(first, PAWN, s)) push_pawn_or_castle_move(first, c, FLAG_PAWN | FLAG_CAPTURE);
    if (second_on_board && holds(second, PAWN, s)) push_pawn_or_castle_move(second, c, FLAG_PAWN | FLAG_CAPTURE);
  }
  push_en_passant<push_pawn_or_castle_move>();
  push_pieces_reaching(c, push_piece_capture);
}

void push_captures_from(int from, Bitboard targets) {
  while (targets) push_piece_capture_qs(from, pop_first_square(targets));
}

// Perft's moves go straight into the list, with neither a score nor a look at the board; the
// generator keeps the list's end in `out`.
inline void push_bare(int from, int to, int flags) { push(make_move(from, to, EMPTY, flags), 0); }

// The moves of the piece on `from` onto the target bits; a capture wherever an enemy stands.
inline void push_bare_targets(scored_move*& out, int from, Bitboard targets, Bitboard enemies) {
  while (targets) {
    const int to_bit = std::countr_zero(targets);
    targets &= targets - 1;
    (out++)->move = make_move(from, to_bit ^ 56, EMPTY, static_cast<int>(enemies >> to_bit) & FLAG_CAPTURE);
  }
}

// The pawn moves onto the target bits from the bits `shift` below them (above when negative).
inline void push_bare_pawn_moves(scored_move*& out, Bitboard targets, int shift, int flags) {
  while (targets) {
    const int to_bit = std::countr_zero(targets);
    targets &= targets - 1;
    (out++)->move = make_move((to_bit - shift) ^ 56, to_bit ^ 56, EMPTY, flags);
  }
}

inline void push_bare_promotions(scored_move*& out, Bitboard targets, int shift, int flags) {
  while (targets) {
    const int to_bit = std::countr_zero(targets);
    targets &= targets - 1;
    for (int promotion = KNIGHT; promotion <= QUEEN; ++promotion)
      (out++)->move = make_move((to_bit - shift) ^ 56, to_bit ^ 56, promotion, flags | FLAG_PROMOTION);
  }
}

// Pawn targets by the bit shift of their move, split at the last rank into plain moves and
// promotions.
inline void push_bare_pawn_targets(scored_move*& out, Bitboard targets, int shift, int flags, Bitboard last_rank) {
  push_bare_pawn_moves(out, targets & ~last_rank, shift, flags);
  push_bare_promotions(out, targets & last_rank, shift, flags);
}

constexpr Bitboard RANK_1_BITS = 0xffull;
constexpr Bitboard RANK_3_BITS = RANK_1_BITS << 16;
constexpr Bitboard RANK_6_BITS = RANK_1_BITS << 40;
constexpr Bitboard RANK_8_BITS = RANK_1_BITS << 56;

// A pawn on its last rank has no move: every shift takes it off the board.
void generate_bare_pawn_moves(scored_move*& out, Bitboard pawns, Bitboard empty, Bitboard enemies) {
  if (side_to_move == WHITE) {
    const Bitboard single = shift_north(pawns) & empty;
    push_bare_pawn_targets(out, single, 8, FLAG_PAWN, RANK_8_BITS);
    push_bare_pawn_moves(out, shift_north(single & RANK_3_BITS) & empty, 16, FLAG_PAWN | FLAG_DOUBLE_STEP);
    push_bare_pawn_targets(out, shift_north_west(pawns) & enemies, 7, FLAG_PAWN | FLAG_CAPTURE, RANK_8_BITS);
    push_bare_pawn_targets(out, shift_north_east(pawns) & enemies, 9, FLAG_PAWN | FLAG_CAPTURE, RANK_8_BITS);
  } else {
    const Bitboard single = shift_south(pawns) & empty;
    push_bare_pawn_targets(out, single, -8, FLAG_PAWN, RANK_1_BITS);
    push_bare_pawn_moves(out, shift_south(single & RANK_6_BITS) & empty, -16, FLAG_PAWN | FLAG_DOUBLE_STEP);
    push_bare_pawn_targets(out, shift_south_west(pawns) & enemies, -9, FLAG_PAWN | FLAG_CAPTURE, RANK_1_BITS);
    push_bare_pawn_targets(out, shift_south_east(pawns) & enemies, -7, FLAG_PAWN | FLAG_CAPTURE, RANK_1_BITS);
  }
  if (ep_square != -1) {
    Bitboard takers = pawn_attacks_from(ep_square, other_side) & pawns;
    while (takers)
      (out++)->move = make_move(pop_first_square(takers), ep_square, EMPTY, FLAG_PAWN | FLAG_EN_PASSANT | FLAG_CAPTURE);
  }
}

void push_pawn_or_castle_move(int from, int to, int flags) {
  if ((flags & FLAG_PAWN) && on_last_rank(to)) {
    for (int promotion = KNIGHT; promotion <= QUEEN; ++promotion)
      push(make_move(from, to, promotion, flags | FLAG_PROMOTION), promotion_scores[promotion]);
    return;
  }
  const packed_move m = make_move(from, to, EMPTY, flags);
  if (square_piece[to] != EMPTY)
    push(m, capture_score(from, to));
  else if (flags == (FLAG_PAWN | FLAG_EN_PASSANT | FLAG_CAPTURE))
    push(m, SCORE_EVEN_CAPTURE);
  else if (flags & FLAG_PAWN)
    push_pawn_step(from, to, flags);
  else
    push(m, quiet_score(m, from, to, true, true));
}

void push_pawn_move_qs(int from, int to, int flags) {
  if ((flags & FLAG_PAWN) && on_last_rank(to)) {
    push(make_move(from, to, KNIGHT, flags | FLAG_PROMOTION), promotion_scores[KNIGHT]);
    push(make_move(from, to, QUEEN, flags | FLAG_PROMOTION), promotion_scores[QUEEN]);
    return;
  }
  const int score = square_piece[to] != EMPTY ? capture_score(from, to)
                    : (flags & FLAG_EN_PASSANT) ? SCORE_EVEN_CAPTURE
                                                : 0;
  push(make_move(from, to, EMPTY, flags), score);
}

void push_piece_quiet(int from, int to) { push_quiet(from, to, quiet_threats(square_piece[from])); }
void push_piece_capture(int from, int to) { push_capture(from, to); }

void push_piece_capture_qs(int from, int to) {
  push(make_move(from, to, EMPTY, FLAG_CAPTURE), square_piece[to] != EMPTY ? capture_score(from, to) : 0);
}

// A king capture stays in the list only when it wins material by static exchange.
void push_king_move(int from, int to, int flags) {
  const packed_move m = make_move(from, to, EMPTY, flags);
  if (square_piece[to] == EMPTY) {
    push(m, (killer_targets & square_mask(to)) ? quiet_score(m, from, to, false, false) : 0);
    return;
  }
  if (static_exchange(from, to) <= 0) return;
  push(m, SCORE_WINNING_CAPTURE + piece_values[square_piece[to]]);
}

// The king moves, added to the current list.
void append_king_moves() {
  for_each_king_step([](int from, int to) { push_king_move(from, to, square_piece[to] == EMPTY ? 0 : FLAG_CAPTURE); });
}

}  // namespace

void generate_all_moves() {
  begin_list();
  prepare_quiet_scores();
  generate_pawn_moves();
  push_en_passant<push_pawn_or_castle_move>();
  generate_knight_moves();
  generate_slider_moves(BISHOP);
  generate_slider_moves(ROOK);
  generate_slider_moves(QUEEN);
  generate_plain_king_moves();
  generate_castling<push_pawn_or_castle_move>();
  end_list();
}

void generate_perft_moves() {
  begin_list();
  scored_move* out = list_end;
  const int s = side_to_move;
  const Bitboard* own = piece_bitboards + s * 7;
  const Bitboard occ = occupancy[2];
  const Bitboard enemies = occupancy[other_side];
  const Bitboard reachable = ~occupancy[s];
  generate_bare_pawn_moves(out, own[PAWN], ~occ, enemies);
  for (Bitboard knights = own[KNIGHT]; knights;) {
    const int q = pop_first_square(knights);
    push_bare_targets(out, q, knight_steps[q] & reachable, enemies);
  }
  for (Bitboard bishops = own[BISHOP] | own[QUEEN]; bishops;) {
    const int q = pop_first_square(bishops);
    push_bare_targets(out, q, diagonal_attacks(square_bit(q), occ) & reachable, enemies);
  }
  for (Bitboard rooks = own[ROOK] | own[QUEEN]; rooks;) {
    const int q = pop_first_square(rooks);
    push_bare_targets(out, q, orthogonal_attacks(square_bit(q), occ) & reachable, enemies);
  }
  // A king never steps next to the enemy king, as in generate_all_moves.
  const int enemy_king = king_square[other_side];
  const Bitboard king_reach = reachable & ~(king_steps[enemy_king] | square_mask(enemy_king));
  for (Bitboard kings = own[KING]; kings;) {
    const int q = pop_first_square(kings);
    push_bare_targets(out, q, king_steps[q] & king_reach, enemies);
  }
  list_end = out;
  generate_castling<push_bare>();
  end_list();
}

void generate_captures() {
  begin_list();
  const int s = side_to_move;
  const int e = other_side;
  const int forward = s == WHITE ? -8 : 8;
  // Only a pawn with a capture or one step from promotion has a move here; neither stands on
  // its last rank.
  const Bitboard capturers = capturing_pawns();
  const Bitboard next_to_last = piece_bitboards[s * 7 + PAWN] & (s == WHITE ? 0xffull << 48 : 0xffull << 8);
  for (int i = 0; i < piece_list_count[s][PAWN]; ++i) {
    const int q = piece_list[s][PAWN][i];
    const Bitboard here = square_mask(q);
    if (capturers & here) push_pawn_captures<push_pawn_move_qs>(q);
    if ((next_to_last & here) && square_piece[q + forward] == EMPTY) push_pawn_move_qs(q, q + forward, FLAG_PAWN);
  }
  push_en_passant<push_pawn_move_qs>();

  const Bitboard occ = occupancy[2];
  const Bitboard enemies = occupancy[e];
  for (int i = 0; i < piece_list_count[s][KNIGHT]; ++i) {
    const int q = piece_list[s][KNIGHT][i];
    push_captures_from(q, knight_steps[q] & enemies);
  }
  // A slider's lines are looked up only when an enemy stands on one of them.
  for (int i = 0; i < piece_list_count[s][BISHOP]; ++i) {
    const int q = piece_list[s][BISHOP][i];
    if (diagonal_rays[q] & enemies) push_captures_from(q, diagonal_attacks(square_bit(q), occ) & enemies);
  }
  for (int i = 0; i < piece_list_count[s][ROOK]; ++i) {
    const int q = piece_list[s][ROOK][i];
    if (orthogonal_rays[q] & enemies) push_captures_from(q, orthogonal_attacks(square_bit(q), occ) & enemies);
  }
  for (int i = 0; i < piece_list_count[s][QUEEN]; ++i) {
    const int q = piece_list[s][QUEEN][i];
    const int b = square_bit(q);
    push_captures_from(q, (diagonal_attacks(b, occ) | orthogonal_attacks(b, occ)) & enemies);
  }
  for_each_king_step([](int from, int to) {
    if (square_piece[to] != EMPTY) push_piece_capture_qs(from, to);
  });
  end_list();
}

void generate_evasions() {
  begin_list();
  prepare_quiet_scores();
  append_king_moves();
  const int c = checker_squares[0];
  if (c < 0) {
    end_list();
    return;
  }
  const int k = king_square[side_to_move];
  const int checker = square_piece[c];
  const int d = distance(k, c);
  if ((checker == BISHOP || checker == ROOK || checker == QUEEN) && d >= 2) {
    const int low = k < c ? k : c;
    const int step = (k > c ? k - c : c - k) / d;
    for (int i = 1; i < d; ++i) push_interpositions(low + i * step);
  }
  push_checker_captures(c);
  end_list();
}

void generate_king_moves() {
  begin_list();
  prepare_killer_targets();
  append_king_moves();
  end_list();
}
