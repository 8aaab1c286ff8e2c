#include "attacks.h"

std::int32_t checker_squares[2] = {-1, -1};
Bitboard lesser_attacks[6];

namespace {

Bitboard both(int piece) { return piece_bitboards[WHITE * 7 + piece] | piece_bitboards[BLACK * 7 + piece]; }

// The sliders on occ that reach the square along its diagonals or along its rank and file; the
// lines are looked up only when such a slider stands on one of them.
inline Bitboard diagonal_sliders_reaching(int square, Bitboard occ) {
  const Bitboard sliders = (both(BISHOP) | both(QUEEN)) & occ & diagonal_rays[square];
  return sliders ? diagonal_attacks(square_bit(square), occ) & sliders : 0;
}
inline Bitboard orthogonal_sliders_reaching(int square, Bitboard occ) {
  const Bitboard sliders = (both(ROOK) | both(QUEEN)) & occ & orthogonal_rays[square];
  return sliders ? orthogonal_attacks(square_bit(square), occ) & sliders : 0;
}

// The sliders that stand behind a piece just taken off `to`'s lines, looked up through occ.
Bitboard uncovered_attackers(int piece, int to, Bitboard occ) {
  Bitboard found = 0;
  if (piece == PAWN || piece == BISHOP || piece == QUEEN) found |= diagonal_sliders_reaching(to, occ);
  if (piece == ROOK || piece == QUEEN) found |= orthogonal_sliders_reaching(to, occ);
  return found;
}

// Every piece of either colour that reaches the square through occ, kings included; the
// sliders only where they stand on occ.
inline Bitboard attackers_through(int square, Bitboard occ) {
  return (knight_steps[square] & both(KNIGHT)) | (king_steps[square] & both(KING)) |
         (pawn_attacks[BLACK][square] & piece_bitboards[WHITE * 7 + PAWN]) |
         (pawn_attacks[WHITE][square] & piece_bitboards[BLACK * 7 + PAWN]) |
         diagonal_sliders_reaching(square, occ) | orthogonal_sliders_reaching(square, occ);
}

}  // namespace

void record_checkers(int square, int colour) {
  Bitboard set = attack_set(square, colour);
  checker_squares[0] = set ? pop_first_square(set) : -1;
  checker_squares[1] = set ? pop_first_square(set) : -1;
}

void find_checkers(int colour) {
  checker_squares[0] = checker_squares[1] = -1;
  record_checkers(king_square[colour], 1 - colour);
}

// A pawn fears nothing cheaper; a knight or bishop fears pawns; the others pawns, knights and
// bishops, whose lines the moving piece still blocks.
void find_lesser_attacks(int colour) {
  const Bitboard* enemy = piece_bitboards + (1 - colour) * 7;
  const Bitboard by_pawns = pawn_attacks_of(1 - colour, enemy[PAWN]);
  Bitboard by_minors = by_pawns;
  for (Bitboard knights = enemy[KNIGHT]; knights;) by_minors |= knight_steps[pop_first_square(knights)];
  for (Bitboard bishops = enemy[BISHOP]; bishops; bishops &= bishops - 1)
    by_minors |= diagonal_attacks(std::countr_zero(bishops), occupancy[2]);
  lesser_attacks[PAWN] = 0;
  lesser_attacks[KNIGHT] = lesser_attacks[BISHOP] = by_pawns;
  lesser_attacks[ROOK] = lesser_attacks[QUEEN] = lesser_attacks[KING] = by_minors;
}

Bitboard attackers_of_square(int square) { return attackers_through(square, occupancy[2]); }

// No square is reached by more than 35 men: 8 from the knight's squares, 27 along the lines. The
// list holds the piece taken first and one balance per capture after it.
constexpr int MOST_ATTACKERS = 8 + 27;

int static_exchange(int from, int to) {
  int balance[1 + MOST_ATTACKERS];
  balance[0] = exchange_values[square_piece[to]];
  int on_square = exchange_values[square_piece[from]];
  int side = other_side;

  Bitboard occ = occupancy[2] & ~square_mask(from);
  // A piece that leaves one of `to`'s lines uncovers the sliders behind it at once; a king and a
  // pawn stepping ahead still block theirs.
  const int mover = square_piece[from];
  const bool uncovers = mover != KING && (mover != PAWN || from % 8 != to % 8);
  Bitboard attackers = attackers_through(to, uncovers ? occ : occupancy[2]);
  if (!(attackers & occupancy[side])) return balance[0];
  attackers &= occ;
  if (!attackers) return balance[0];

  int last = 0;
  for (int d = 1;; ++d) {
    // The cheapest capturer of the side; among equal pieces the lowest bit.
    int capturer = EMPTY;
    Bitboard candidates = 0;
    for (int piece = PAWN; piece <= KING; ++piece) {
      candidates = attackers & piece_bitboards[side * 7 + piece];
      if (candidates) {
        capturer = piece;
        break;
      }
    }
    if (capturer == EMPTY) {
      last = d - 1;
      break;
    }
    const int w = exchange_values[capturer];
    occ &= ~(candidates & (0 - candidates));
    attackers |= uncovered_attackers(capturer, to, occ);
    balance[d] = on_square - balance[d - 1];
    last = d;
    if (balance[d] - w > 0) break;  // ahead even if the capturer is lost
    side = 1 - side;
    attackers &= occ;
    if (!attackers) break;
    on_square = w;
  }
  for (int k = last; k >= 1; --k)
    if (-balance[k] < balance[k - 1]) balance[k - 1] = -balance[k];
  return balance[0];
}

int static_exchange_move(packed_move move) { return static_exchange(move_from(move), move_to(move)); }
