// The ordering score that every move-list entry receives when it is pushed; higher is tried
// earlier.
#pragma once

#include "attacks.h"
#include "board.h"
#include "search.h"
#include "types.h"

constexpr int SCORE_MATE_KILLER = 9999000;
constexpr int SCORE_MATE_KILLER_TWO_UP = 9998500;
constexpr int SCORE_WINNING_CAPTURE = 9997000;
constexpr int SCORE_EVEN_CAPTURE = 9996000;  // also every en-passant capture
constexpr int SCORE_CASTLING = 9995600;
constexpr int SCORE_KILLER_FIRST = 9995500;
constexpr int SCORE_KILLER_FIRST_TWO_UP = 9995400;
constexpr int SCORE_KILLER_SECOND = 9995300;
constexpr int SCORE_KILLER_SECOND_TWO_UP = 9995200;
constexpr int SCORE_LOSING_CAPTURE = 9994000;
constexpr int QUIET_MALUS = 7000;
constexpr int QUIET_MALUS_MAX_PLY = 6;

// By promotion piece: knight, bishop, rook, queen.
constexpr int promotion_scores[5] = {0, 9989500, 9989300, 9989400, 9998000};

// A capture by the piece on `from` of the piece on `to`: by exchange values first, by static
// exchange only when the attacker is worth more than its victim.
inline int capture_score(int from, int to) {
  const int victim = square_piece[to];
  const int attacker = square_piece[from];
  int gain = exchange_values[victim] - exchange_values[attacker];
  if (gain < 0) gain = static_exchange(from, to);
  const int material = piece_values[victim] - piece_values[attacker];
  if (gain > 0) return SCORE_WINNING_CAPTURE + material;
  if (gain == 0) return SCORE_EVEN_CAPTURE + piece_values[victim] - attacker;
  return SCORE_LOSING_CAPTURE + material;
}

// A move to an empty square, by the killers of this ply and of two plies up; near the root a
// destination that a cheaper enemy piece attacks costs the malus (lesser_attacks must be found).
inline int quiet_score(packed_move m, int from, int to, bool castling_step, bool malus) {
  const int p = search_ply;
  int score = 0;
  if (m == mate_killer[p]) return SCORE_MATE_KILLER;
  if (p >= 2 && m == mate_killer[p - 2])
    score = SCORE_MATE_KILLER_TWO_UP;
  else if (m == killer_first[p])
    return SCORE_KILLER_FIRST;
  else if (p >= 2 && m == killer_first[p - 2])
    score = SCORE_KILLER_FIRST_TWO_UP;
  else if (m == killer_second[p])
    score = SCORE_KILLER_SECOND;
  else if (p >= 2 && m == killer_second[p - 2])
    score = SCORE_KILLER_SECOND_TWO_UP;
  else if (castling_step && move_flags(m) == FLAG_CASTLE)
    return SCORE_CASTLING;
  if (malus && p <= QUIET_MALUS_MAX_PLY && attacked_by_lesser(square_piece[from], to)) score -= QUIET_MALUS;
  return score;
}
