/*
 * Fills the lookup tables behind sliding, stepping and pawn attacks, the squares between two
 * squares, and passed pawns. Blocking is worked out once for an abstract line of eight positions,
 * and line_through maps the result onto ranks, files and diagonals. The order in which it lists
 * squares must agree with the index that the masks, multipliers and shifts in bitboard.h produce.
 * The tables are zero until init_tables has run, and its later steps read what earlier ones wrote.
 */
#include "bitboard.h"

// Indexed by the slider's position on the line and the occupancy of positions 1 to 6. A piece on
// an end square hides nothing beyond it, so 64 entries per position are enough.
std::uint8_t first_rank_attacks[8][64];
Bitboard rank_line_mask[64];
Bitboard file_line_mask[64];
Bitboard diag_a_line_mask[64];
Bitboard diag_b_line_mask[64];
Bitboard file_mult[64];
Bitboard diag_a_mult[64];
Bitboard diag_b_mult[64];
Bitboard rank_attacks[64][64];
Bitboard file_attacks[64][64];
Bitboard diag_a_attacks[64][64];
Bitboard diag_b_attacks[64][64];
Bitboard king_steps[64];
Bitboard knight_steps[64];
Bitboard pawn_attacks[2][64];
Bitboard diagonal_rays[64];
Bitboard orthogonal_rays[64];
Bitboard between_bits[64][64];
Bitboard passed_mask_white[64];
Bitboard passed_mask_black[64];

namespace {

// The squares of one rank, file or diagonal as bit indices in their fixed order (ranks and
// diagonals from the west end, files from rank 8 down), and where the given square stands.
struct line {
  int bits[8];
  int length;
  int position;
};

enum line_kind { RANK_LINE, FILE_LINE, DIAG_A_LINE, DIAG_B_LINE };

line line_through(int bit, line_kind kind) {
  const int rank = bit >> 3;
  const int file = bit & 7;
  int f = 0, r = 0, df = 0, dr = 0;
  switch (kind) {
    case RANK_LINE: f = 0, r = rank, df = 1, dr = 0; break;
    case FILE_LINE: f = file, r = 7, df = 0, dr = -1; break;
    case DIAG_B_LINE:
      // Finds the south-west end of the diagonal: bit 10 has file 2 and rank 1, so the walk starts
      // at file 1, rank 0, and the bit gets position 1 of a line of length 7.
      f = file - rank >= 0 ? file - rank : 0;
      r = file - rank >= 0 ? 0 : rank - file;
      df = 1, dr = 1;
      break;
    case DIAG_A_LINE:
      f = file + rank <= 7 ? 0 : file + rank - 7;
      r = file + rank <= 7 ? file + rank : 7;
      df = 1, dr = -1;
      break;
  }
  line l{};
  for (; f >= 0 && f < 8 && r >= 0 && r < 8; f += df, r += dr) {
    if (8 * r + f == bit) l.position = l.length;
    l.bits[l.length++] = 8 * r + f;
  }
  return l;
}

// A line of one or two squares has no inner squares and gives an empty mask, so its lookup index
// is 0.
Bitboard inner_squares(const line& l) {
  Bitboard mask = 0;
  for (int k = 1; k + 1 < l.length; ++k) mask |= Bitboard{1} << l.bits[k];
  return mask;
}

// The product must bring inner position k to bit 56 + k, so that the shift by 57 leaves it at
// index bit k - 1. For d = 1, position 1 is bit 10 and needs a shift by 47, one of the bits set in
// the first constant. Diagonals with empty masks can use 0.
Bitboard diag_b_multiplier(int d) {
  switch (d) {
    case 1: return 0x8080808080808000ull;
    case 2: return 0x4040404040400000ull;
    case 3: return 0x2020202020000000ull;
    case 4: return 0x1010101000000000ull;
    case 5: return 0x0808080000000000ull;
    default: return d >= -5 && d <= 0 ? 0x0101010101010100ull : 0;
  }
}

// Same target bits as for the other diagonals, but the positions run down from the north-west end,
// so the constants differ.
Bitboard diag_a_multiplier(int t) {
  if (t >= 2 && t <= 7) return 0x0101010101010100ull;
  if (t >= 8 && t <= 12) return 0x0080808080808080ull >> (t - 8);
  return 0;
}

void init_line_masks() {
  for (int b = 0; b < 64; ++b) {
    const int rank = b >> 3;
    const int file = b & 7;
    rank_line_mask[b] = 0x7eull << (8 * rank);
    file_line_mask[b] = 0x0001010101010100ull << file;
    diag_a_line_mask[b] = inner_squares(line_through(b, DIAG_A_LINE));
    diag_b_line_mask[b] = inner_squares(line_through(b, DIAG_B_LINE));
    // Position k of a file is bit 56 - 8k + file, and the factor's bit 9k - file carries it to 56
    // + k.
    file_mult[b] = 0x8040201008040200ull >> file;
    diag_a_mult[b] = diag_a_multiplier(file + rank);
    diag_b_mult[b] = diag_b_multiplier(file - rank);
  }
}

void init_first_rank_attacks() {
  for (int p = 0; p < 8; ++p)
    for (int i = 0; i < 64; ++i) {
      const int occupied = i << 1;  // positions 1 to 6; the ends count as empty
      int attacks = 0;
      for (int q = p + 1; q < 8; ++q) {
        // The square is added before the blocker test, so the first occupied square is part of the
        // set, whatever its colour. With p = 0 and i = 4 the blocker is at position 3 and the set
        // is positions 1 to 3.
        attacks |= 1 << q;
        if (occupied & (1 << q)) break;
      }
      for (int q = p - 1; q >= 0; --q) {
        attacks |= 1 << q;
        if (occupied & (1 << q)) break;
      }
      first_rank_attacks[p][i] = static_cast<std::uint8_t>(attacks);
    }
}

void fill_attack_table(Bitboard table[64][64], line_kind kind) {
  for (int b = 0; b < 64; ++b) {
    const line l = line_through(b, kind);
    for (int i = 0; i < 64; ++i) {
      Bitboard set = 0;
      // Stopping at the line's length drops the positions that a short diagonal does not have.
      for (int k = 0; k < l.length; ++k)
        if (first_rank_attacks[l.position][i] & (1 << k)) set |= Bitboard{1} << l.bits[k];
      table[b][i] = set;
    }
  }
}

Bitboard step_set(int square, const int (*steps)[2], int count) {
  const int row = square / 8;
  const int col = square % 8;
  Bitboard set = 0;
  for (int k = 0; k < count; ++k) {
    const int r = row + steps[k][0];
    const int c = col + steps[k][1];
    // Row and column are tested separately, so a step over the edge is dropped and cannot wrap to
    // the next row.
    if (r >= 0 && r < 8 && c >= 0 && c < 8) set |= square_mask(8 * r + c);
  }
  return set;
}

void init_step_tables() {
  constexpr int king[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
  constexpr int knight[8][2] = {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}, {2, -1}, {2, 1}};
  for (int s = 0; s < 64; ++s) king_steps[s] = step_set(s, king, 8);
  for (int s = 0; s < 64; ++s) knight_steps[s] = step_set(s, knight, 8);
}

// The squares on the pawn's file and its neighbours, on every row from the next one in the
// direction of travel (-1 toward rank 8) to the edge.
Bitboard passed_mask(int square, int direction) {
  const int col = square % 8;
  Bitboard mask = 0;
  // The pawn's own row is left out. From square 52 with direction -1, rows 5 to 0 on columns 3 to
  // 5 give 18 squares.
  for (int r = square / 8 + direction; r >= 0 && r < 8; r += direction)
    for (int c = col - 1; c <= col + 1; ++c)
      if (c >= 0 && c < 8) mask |= square_mask(8 * r + c);
  return mask;
}

// From each square in each of the eight directions, the squares passed on the way to each
// square further along.
void init_between_bits() {
  constexpr int directions[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
  for (int a = 0; a < 64; ++a)
    for (const auto& d : directions) {
      Bitboard passed = 0;
      for (int r = a / 8 + d[0], f = a % 8 + d[1]; r >= 0 && r < 8 && f >= 0 && f < 8; r += d[0], f += d[1]) {
        // Stored before the square itself is added, so neither end belongs to the set and
        // neighbours get 0. Here a and the target are bit indices, not board squares.
        between_bits[a][8 * r + f] = passed;
        passed |= Bitboard{1} << (8 * r + f);
      }
    }
}

}  // namespace

void init_tables() {
  init_line_masks();
  init_first_rank_attacks();
  fill_attack_table(rank_attacks, RANK_LINE);
  fill_attack_table(file_attacks, FILE_LINE);
  fill_attack_table(diag_a_attacks, DIAG_A_LINE);
  fill_attack_table(diag_b_attacks, DIAG_B_LINE);
  init_step_tables();
  for (int s = 0; s < 64; ++s) pawn_attacks[WHITE][s] = pawn_attacks_from(s, WHITE);
  for (int s = 0; s < 64; ++s) pawn_attacks[BLACK][s] = pawn_attacks_from(s, BLACK);
  // An empty board selects entry 0 of the diagonal tables, so this must come after they are
  // filled.
  for (int s = 0; s < 64; ++s) diagonal_rays[s] = diagonal_attacks(square_bit(s), 0);
  for (int s = 0; s < 64; ++s) orthogonal_rays[s] = orthogonal_attacks(square_bit(s), 0);
  init_between_bits();
  for (int s = 0; s < 64; ++s) passed_mask_black[s] = passed_mask(s, 1);
  for (int s = 0; s < 64; ++s) passed_mask_white[s] = passed_mask(s, -1);
}
