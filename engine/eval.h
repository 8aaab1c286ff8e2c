// The static evaluation: the score of the current position from the side to move's view.
#pragma once

#include <cstdint>

#include "bitboard.h"
#include "phase_score.h"
#include "types.h"

constexpr int ALL_ATTACKS = 6;  // the index of the union in eval_attack_info::attacks

// Attack sets and king-zone counters of one evaluation, rebuilt from zero by every call.
struct eval_attack_info {
  Bitboard attacks[2][7];  // by colour: pawns, knights, bishops, rooks, queens, king, all
  Bitboard double_attacks[2];
  Bitboard king_zone[2];           // empty when the opponent has too little material to attack it
  std::int32_t king_attackers[2];  // by the attacking colour
  std::int32_t king_attack_weight[2];
  std::int32_t king_zone_attacks[2];
};

extern eval_attack_info eval_attacks;

// The terms of one evaluation per colour, before weighting.
extern phase_score eval_material[2];
extern phase_score eval_pst[2];
extern phase_score eval_pawn_structure[2];
extern phase_score eval_passed[2];
extern phase_score eval_mobility[2];
extern phase_score eval_king_shelter[2];
extern phase_score eval_king_danger[2];
extern phase_score eval_threats[2];
extern phase_score eval_bonus[2];  // never weighted
extern std::int32_t eval_total[2];

// Weighted terms per colour left behind by the last evaluation, for the handicap modes.
extern std::int32_t weighted_pawn_structure[2];
extern std::int32_t weighted_mobility[2];
extern std::int32_t weighted_king_danger[2];  // before the own/opponent factor
extern std::int32_t weighted_threats[2];

// The result stays this far inside the mate range, whatever the weights.
constexpr int EVAL_BOUND = 29000;

int evaluate();
int material_phase();
phase_score evaluate_pawns(int colour);
void init_king_zone(int colour);
phase_score king_danger(int colour);
phase_score king_shelter(int square);
phase_score evaluate_threats(int colour);

bool is_passed_pawn(int square);
bool is_backward_pawn(int square);
bool is_isolated_pawn(int square);
bool is_doubled_pawn(int square);

Bitboard occupancy_of(int colour);
int king_square_of(int colour);
int piece_count_of(int type, int colour);
