// Attack questions about the current position: check, checkers, attacked squares, and the
// static exchange on a square. Only checker_squares and lesser_attacks are written.
#pragma once

#include <bit>
#include <cstdint>

#include "bitboard.h"
#include "board.h"
#include "types.h"

// The squares of up to two pieces that check the king examined last; -1 where there is none.
extern std::int32_t checker_squares[2];

constexpr std::int32_t exchange_values[7] = {1, 3, 3, 5, 10, 100, 0};

// The pieces of the colour that attack the square; a king never counts.
inline Bitboard attack_set(int square, int colour) {
  const Bitboard* own = piece_bitboards + colour * 7;
  const int bit = square_bit(square);
  const Bitboard occ = occupancy[2];
  const Bitboard queens = own[QUEEN];
  return (pawn_attacks_from(square, 1 - colour) & own[PAWN]) | (knight_steps[square] & own[KNIGHT]) |
         (diagonal_attacks(bit, occ) & (own[BISHOP] | queens)) |
         (orthogonal_attacks(bit, occ) & (own[ROOK] | queens));
}

// The cheap step sets first: most squares that are attacked at all are found before the sliders.
// Only a slider on one of the square's lines can reach it, when nothing stands between.
inline int square_attacked(int square, int colour) {
  const Bitboard* own = piece_bitboards + colour * 7;
  if ((pawn_attacks[1 - colour][square] & own[PAWN]) | (knight_steps[square] & own[KNIGHT])) return 1;
  const Bitboard queens = own[QUEEN];
  Bitboard sliders = ((own[BISHOP] | queens) & diagonal_rays[square]) | ((own[ROOK] | queens) & orthogonal_rays[square]);
  const Bitboard* between = between_bits[square_bit(square)];
  while (sliders) {
    if (!(between[std::countr_zero(sliders)] & occupancy[2])) return 1;
    sliders &= sliders - 1;
  }
  return 0;
}
inline int side_in_check(int colour) { return square_attacked(king_square[colour], 1 - colour); }

void record_checkers(int square, int colour);
void find_checkers(int colour);

// Every piece of either colour that attacks the square, kings included.
Bitboard attackers_of_square(int square);

// The balance, in exchange values and for the side to move, of moving the piece on `from` to
// `to` and letting both sides capture there with their cheapest piece while it pays.
int static_exchange(int from, int to);
int static_exchange_move(packed_move move);

// Whether the exchange that the move starts loses material. Taking a piece worth at least the
// capturer never does, whatever follows, so those need no exchange worked out.
inline bool loses_exchange(packed_move move) {
  const int from = move_from(move), to = move_to(move);
  return exchange_values[square_piece[to]] < exchange_values[square_piece[from]] && static_exchange(from, to) < 0;
}

// By the kind of a piece of the colour set by find_lesser_attacks: the squares on which it would
// stand within reach of a cheaper enemy piece. Asked for most quiet moves near the root, so the
// generators find the sets once per list.
extern Bitboard lesser_attacks[6];
void find_lesser_attacks(int colour);
inline bool attacked_by_lesser(int piece, int to) { return (lesser_attacks[piece] & square_mask(to)) != 0; }
