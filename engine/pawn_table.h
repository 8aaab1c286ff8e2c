// The evaluation terms that read nothing but the two pawn sets, kept in a small table keyed by
// those sets: the piece-square sum, the structure penalties, the passed-pawn bonuses and the
// passed pawns themselves. Kings, pieces and the side to move are read by the caller only.
#pragma once

#include "phase_score.h"
#include "types.h"

// Aligned so that a probe reads one cache line.
struct alignas(64) pawn_entry {
  Bitboard pawns[2];  // the key: White's and Black's pawns
  Bitboard passed;    // the passed pawns of both colours
  phase_score pst[2];
  phase_score structure[2];  // the penalties, already subtracted
  phase_score passed_score[2];
};

// The entry of the two pawn sets, worked out afresh when the table holds other sets there.
const pawn_entry& probe_pawn_table(Bitboard white_pawns, Bitboard black_pawns);

// Fills the entry's terms from its key.
void compute_pawn_entry(pawn_entry& entry);

// The pawns of the colour, from both pawn sets, that each structure term picks out.
Bitboard backward_pawns(int colour, Bitboard own, Bitboard enemy);
Bitboard isolated_pawns(Bitboard own);
Bitboard doubled_pawns(int colour, Bitboard own);
Bitboard passed_pawns(int colour, Bitboard own, Bitboard enemy);
