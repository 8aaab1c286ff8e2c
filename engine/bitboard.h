// Bitboard tables and primitives. A board square s (a8 = 0 ... h1 = 63) has the bit index
// s ^ 56 (a1 = 0 ... h8 = 63). Line tables take a bit index; the step tables and the
// passed-pawn masks take a board square; every table holds its bitboards in bit order.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "types.h"

extern std::uint8_t first_rank_attacks[8][64];
extern Bitboard rank_line_mask[64];
extern Bitboard file_line_mask[64];
extern Bitboard diag_a_line_mask[64];  // a8-h1 direction: file + rank constant
extern Bitboard diag_b_line_mask[64];  // a1-h8 direction: file - rank constant
extern Bitboard file_mult[64];
extern Bitboard diag_a_mult[64];
extern Bitboard diag_b_mult[64];
extern Bitboard rank_attacks[64][64];
extern Bitboard file_attacks[64][64];
extern Bitboard diag_a_attacks[64][64];
extern Bitboard diag_b_attacks[64][64];
extern Bitboard king_steps[64];
extern Bitboard knight_steps[64];
// pawn_attacks_from as a table, [colour][board square], for the hottest attack test.
extern Bitboard pawn_attacks[2][64];
// The lines of a bishop and a rook on the square of an empty board, by board square.
extern Bitboard diagonal_rays[64];
extern Bitboard orthogonal_rays[64];
// The squares strictly between two bit indices on one rank, file or diagonal; 0 for two
// squares that share no line.
extern Bitboard between_bits[64][64];
extern Bitboard passed_mask_white[64];
extern Bitboard passed_mask_black[64];

constexpr int square_bit(int square) { return square ^ 56; }
constexpr Bitboard square_mask(int square) { return Bitboard{1} << square_bit(square); }

// Rank counted from the colour's own first rank; board row 0 is rank 8.
constexpr int relative_rank(int colour, int row) { return colour == WHITE ? 7 - row : row; }
// The square as seen from the colour's side: mirrored top to bottom for Black.
constexpr int relative_square(int colour, int square) {
  return colour == WHITE ? square : square ^ 56;
}

constexpr std::array<std::int32_t, 64> square_to_bit = [] {
  std::array<std::int32_t, 64> t{};
  for (int s = 0; s < 64; ++s) t[s] = s ^ 56;
  return t;
}();

constexpr std::array<std::int32_t, 64> rank_shift = [] {
  std::array<std::int32_t, 64> t{};
  for (int b = 0; b < 64; ++b) t[b] = 8 * (b >> 3) + 1;
  return t;
}();

void init_tables();

inline Bitboard rank_attacks_from(int bit, Bitboard occ) {
  return rank_attacks[bit][(occ & rank_line_mask[bit]) >> rank_shift[bit]];
}
inline Bitboard file_attacks_from(int bit, Bitboard occ) {
  return file_attacks[bit][((occ & file_line_mask[bit]) * file_mult[bit]) >> 57];
}
inline Bitboard diag_b_attacks_from(int bit, Bitboard occ) {
  return diag_b_attacks[bit][((occ & diag_b_line_mask[bit]) * diag_b_mult[bit]) >> 57];
}
inline Bitboard diag_a_attacks_from(int bit, Bitboard occ) {
  return diag_a_attacks[bit][((occ & diag_a_line_mask[bit]) * diag_a_mult[bit]) >> 57];
}
inline Bitboard diagonal_attacks(int bit, Bitboard occ) {
  return diag_a_attacks_from(bit, occ) | diag_b_attacks_from(bit, occ);
}
inline Bitboard orthogonal_attacks(int bit, Bitboard occ) {
  return file_attacks_from(bit, occ) | rank_attacks_from(bit, occ);
}

// The portable count. In a body compiled for processors with the popcnt instruction (see
// COUNTING_VARIANTS) the compiler turns it into that one instruction.
inline int popcount64(Bitboard x) {
  x = x - ((x >> 1) & 0x5555555555555555ull);
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  return static_cast<int>((((x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full) * 0x0101010101010101ull) >> 56);
}

// Marks a function that counts bits to be compiled twice, for processors with popcnt and for
// the build's target, which lacks it, with everything it calls inlined. The loader picks one
// variant for the processor at start, so no other code ever holds the instruction.
#if defined(__x86_64__)
#define COUNTING_VARIANTS __attribute__((target_clones("popcnt", "default"), flatten))
#else
#define COUNTING_VARIANTS
#endif

// The board square of the lowest set bit, which is cleared; x must not be empty.
inline int pop_first_square(Bitboard& x) {
  const int bit = std::countr_zero(x);
  x &= x - 1;
  return bit ^ 56;
}

// The bits in the order of their board squares: bit s of the result is board square s.
inline Bitboard board_order(Bitboard x) { return __builtin_bswap64(x); }

constexpr Bitboard file_mask(int x) { return 0x0101010101010101ull << (x & 7); }
constexpr Bitboard file_mask_without(int bit) { return file_mask(bit) & ~(Bitboard{1} << bit); }

constexpr Bitboard NOT_FILE_A = 0xfefefefefefefefeull;
constexpr Bitboard NOT_FILE_H = 0x7f7f7f7f7f7f7f7full;

constexpr Bitboard shift_north(Bitboard x) { return x << 8; }
constexpr Bitboard shift_south(Bitboard x) { return x >> 8; }
constexpr Bitboard shift_east(Bitboard x) { return (x << 1) & NOT_FILE_A; }
constexpr Bitboard shift_west(Bitboard x) { return (x >> 1) & NOT_FILE_H; }
constexpr Bitboard shift_north_east(Bitboard x) { return (x << 9) & NOT_FILE_A; }
constexpr Bitboard shift_north_west(Bitboard x) { return (x << 7) & NOT_FILE_H; }
constexpr Bitboard shift_south_east(Bitboard x) { return (x >> 7) & 0xfefefefefefefeull; }
constexpr Bitboard shift_south_west(Bitboard x) { return (x >> 9) & 0x7f7f7f7f7f7f7full; }

// The set smeared toward rank 8 (north) or rank 1 (south), itself included.
constexpr Bitboard fill_north(Bitboard x) {
  x |= x << 8;
  x |= x << 16;
  return x | x << 32;
}
constexpr Bitboard fill_south(Bitboard x) {
  x |= x >> 8;
  x |= x >> 16;
  return x | x >> 32;
}

// One step toward the colour's promotion rank.
constexpr Bitboard forward(int colour, Bitboard x) {
  return colour == WHITE ? shift_north(x) : shift_south(x);
}

// The squares that pawns of the colour on the bits attack.
constexpr Bitboard pawn_attacks_of(int colour, Bitboard x) {
  return colour == 0 ? shift_north_west(x) | shift_north_east(x) : shift_south_east(x) | shift_south_west(x);
}

// The squares a pawn of the colour on the square attacks; with the mover's colour on a target
// square, the squares from which enemy pawns attack that target.
constexpr Bitboard pawn_attacks_from(int square, int colour) { return pawn_attacks_of(colour, square_mask(square)); }
