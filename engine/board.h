// The one position of the engine, the undo stack and the move-list storage, and the routines
// that change the position.
#pragma once

#include <cstdint>

#include "types.h"

extern std::int32_t square_piece[64];
extern std::int32_t square_color[64];
extern std::int32_t side_to_move;
extern std::int32_t other_side;
extern std::int32_t castle_rights;
extern std::int32_t ep_square;
extern std::int32_t fifty_counter;
extern std::uint64_t position_key;
extern std::int32_t king_square[2];
extern std::int32_t piece_list_count[2][6];
extern std::int32_t piece_list[2][6][PIECE_LIST_CAPACITY];
extern Bitboard occupancy[3];
extern Bitboard piece_bitboards[2 * 7];
extern std::int32_t pawn_material[2];
extern std::int32_t piece_material[2];
extern std::int32_t piece_count[2][6];
extern std::int32_t game_ply;
extern std::int32_t search_ply;
extern undo_record undo_stack[UNDO_CAPACITY];
extern std::int32_t move_list_start[MAX_PLY];
extern scored_move move_list[MOVE_LIST_CAPACITY];

void set_position(const char* text);
int play_move(packed_move move);
void take_back();
int count_legal_moves();
