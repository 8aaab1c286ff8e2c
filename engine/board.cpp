#include "board.h"

std::int32_t square_piece[64];
std::int32_t square_color[64];
std::int32_t side_to_move;
std::int32_t other_side;
std::int32_t castle_rights;
std::int32_t ep_square;
std::int32_t fifty_counter;
std::uint64_t position_key;
std::int32_t king_square[2];
std::int32_t piece_list_count[2][6];
std::int32_t piece_list[2][6][PIECE_LIST_CAPACITY];
Bitboard occupancy[3];
Bitboard piece_bitboards[2 * 7];
std::int32_t pawn_material[2];
std::int32_t piece_material[2];
std::int32_t piece_count[2][6];
std::int32_t game_ply;
std::int32_t search_ply;
undo_record undo_stack[UNDO_CAPACITY];
std::int32_t move_list_start[MAX_PLY];
scored_move move_list[MOVE_LIST_CAPACITY];

// Placeholders until the position core lands.
void set_position(const char*) {}
int play_move(packed_move) { return 0; }
void take_back() {}
int count_legal_moves() { return 0; }
