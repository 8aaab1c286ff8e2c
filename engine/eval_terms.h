// The constant score tables of the evaluation, each entry an opening/endgame pair.
#pragma once

#include "phase_score.h"

// By piece type, pawn to king.
extern const phase_score material_table[6];

// Subtracted from a pawn's side.
extern const phase_score doubled_isolated_penalty;
extern const phase_score doubled_penalty;
extern const phase_score isolated_penalty;
extern const phase_score backward_penalty;

// By piece type (knight to queen; the pawn row is never read) and number of counted squares.
constexpr int MOBILITY_ROW_SIZE = 32;
extern const phase_score mobility_table[5][MOBILITY_ROW_SIZE];

// By piece type and the man's square seen from its owner's side: the board square for White,
// the vertically mirrored square for Black. Index 0 is a8 for White and a1 for Black.
extern const phase_score pst_table[6][64];
extern const phase_score passed_pawn_table[64];

// By the piece type of the man attacked.
extern const phase_score threat_by_minor[6];
extern const phase_score threat_by_rook[6];
extern const phase_score threat_by_king;
extern const phase_score hanging_threat;
extern const phase_score weak_piece_threat;
extern const phase_score restricted_threat;

// What a piece adds to the attack on the enemy king's zone, by piece type.
extern const int king_attack_weights[6];
