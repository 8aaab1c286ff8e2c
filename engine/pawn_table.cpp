#include "pawn_table.h"

#include "bitboard.h"
#include "eval_terms.h"
#include "platform.h"

namespace {

// 16384 entries of 64 bytes, in a huge page where the system grants it, so that a probe seldom
// waits for an address translation. A zero entry is the exact entry of a board without pawns,
// so the zero-filled table needs no clearing and no empty mark.
constexpr int PAWN_TABLE_BITS = 14;
pawn_entry* const pawn_table =
    static_cast<pawn_entry*>(allocate_table_or_exit(sizeof(pawn_entry) << PAWN_TABLE_BITS));

int pawn_table_index(Bitboard white_pawns, Bitboard black_pawns) {
  const Bitboard mixed = white_pawns * 0x9e3779b97f4a7c15ull ^ black_pawns * 0xc2b2ae3d27d4eb4full;
  return static_cast<int>(mixed >> (64 - PAWN_TABLE_BITS));
}

// The set smeared toward the colour's promotion rank, or away from it, itself included.
Bitboard front_fill(int colour, Bitboard x) { return colour == WHITE ? fill_north(x) : fill_south(x); }
Bitboard rear_fill(int colour, Bitboard x) { return colour == WHITE ? fill_south(x) : fill_north(x); }

Bitboard beside(Bitboard x) { return shift_east(x) | shift_west(x); }

phase_score sum_by_own_square(const phase_score (&table)[64], int colour, Bitboard men) {
  phase_score sum{};
  while (men) sum += table[relative_square(colour, pop_first_square(men))];
  return sum;
}

}  // namespace

// A pawn with no own pawn beside or behind it on the next files, whose stop square an enemy
// pawn attacks.
Bitboard backward_pawns(int colour, Bitboard own, Bitboard enemy) {
  const Bitboard supported = front_fill(colour, beside(own));
  const Bitboard stop_attacked = forward(colour ^ 1, pawn_attacks_of(colour ^ 1, enemy));
  return own & ~supported & stop_attacked;
}

Bitboard isolated_pawns(Bitboard own) { return own & ~beside(fill_north(fill_south(own))); }

// The pawns with an own pawn ahead on their file.
Bitboard doubled_pawns(int colour, Bitboard own) {
  return own & rear_fill(colour, forward(colour ^ 1, own));
}

// Not doubled, and no enemy pawn ahead on the own file or the next ones.
Bitboard passed_pawns(int colour, Bitboard own, Bitboard enemy) {
  const Bitboard behind_enemy = rear_fill(colour, forward(colour ^ 1, enemy));
  return own & ~(behind_enemy | beside(behind_enemy)) & ~doubled_pawns(colour, own);
}

COUNTING_VARIANTS void compute_pawn_entry(pawn_entry& entry) {
  entry.passed = 0;
  for (int colour = WHITE; colour <= BLACK; ++colour) {
    const Bitboard own = entry.pawns[colour];
    const Bitboard enemy = entry.pawns[colour ^ 1];
    const Bitboard isolated = isolated_pawns(own);
    const Bitboard doubled = doubled_pawns(colour, own);
    const Bitboard passed = passed_pawns(colour, own, enemy);
    entry.pst[colour] = sum_by_own_square(pst_table[PAWN], colour, own);
    entry.structure[colour] =
        -(backward_penalty * popcount64(backward_pawns(colour, own, enemy)) +
          doubled_isolated_penalty * popcount64(doubled & isolated) +
          doubled_penalty * popcount64(doubled & ~isolated) +
          isolated_penalty * popcount64(isolated & ~doubled));
    entry.passed_score[colour] = sum_by_own_square(passed_pawn_table, colour, passed);
    entry.passed |= passed;
  }
}

const pawn_entry& probe_pawn_table(Bitboard white_pawns, Bitboard black_pawns) {
  pawn_entry& entry = pawn_table[pawn_table_index(white_pawns, black_pawns)];
  if (entry.pawns[WHITE] != white_pawns || entry.pawns[BLACK] != black_pawns) {
    entry.pawns[WHITE] = white_pawns;
    entry.pawns[BLACK] = black_pawns;
    compute_pawn_entry(entry);
  }
  return entry;
}
