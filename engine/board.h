// The one position of the engine, the undo stack and the move-list storage, and the routines
// that change the position.
#pragma once

#include <cstdint>

#include "bitboard.h"
#include "types.h"
#include "zobrist.h"

extern std::int32_t square_piece[64];
extern std::int32_t square_color[64];
extern std::int32_t side_to_move;
extern std::int32_t other_side;
extern std::int32_t castle_rights;  // 1 White short, 2 White long, 4 Black short, 8 Black long
extern std::int32_t ep_square;      // -1 when there is none
extern std::int32_t fifty_counter;
extern std::uint64_t position_key;
extern std::int32_t king_square[2];
extern std::int32_t piece_list_count[2][6];
extern std::int32_t piece_list[2][6][PIECE_LIST_CAPACITY];
// Where each occupied square stands in its piece list, so that a removal needs no search.
extern std::int32_t piece_list_index[64];
extern Bitboard occupancy[3];          // White, Black, all
extern Bitboard piece_bitboards[2 * 7];  // [colour * 7 + piece]
extern std::int32_t pawn_material[2];
extern std::int32_t piece_material[2];
extern std::int32_t piece_count[2][6];  // pawns, knights, bishops, rooks, queens, non-pawn pieces
constexpr int NON_PAWN_COUNT = 5;
extern std::int32_t game_ply;
extern std::int32_t search_ply;
extern undo_record undo_stack[UNDO_CAPACITY];
extern std::int32_t move_list_start[MAX_PLY];
extern scored_move move_list[MOVE_LIST_CAPACITY];

constexpr std::int32_t piece_values[7] = {100, 315, 325, 500, 1000, 0, 0};

// The castling rights that survive a move from or to the square.
constexpr std::int32_t castle_mask[64] = {
    7,  15, 15, 15, 3,  15, 15, 11,  //
    15, 15, 15, 15, 15, 15, 15, 15,  //
    15, 15, 15, 15, 15, 15, 15, 15,  //
    15, 15, 15, 15, 15, 15, 15, 15,  //
    15, 15, 15, 15, 15, 15, 15, 15,  //
    15, 15, 15, 15, 15, 15, 15, 15,  //
    15, 15, 15, 15, 15, 15, 15, 15,  //
    13, 15, 15, 15, 12, 15, 15, 14,  //
};

// The 10x12 board through which the generators step the pieces: -1 off the board.
constexpr std::int32_t mailbox[120] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
    -1, 0,  1,  2,  3,  4,  5,  6,  7,  -1,  //
    -1, 8,  9,  10, 11, 12, 13, 14, 15, -1,  //
    -1, 16, 17, 18, 19, 20, 21, 22, 23, -1,  //
    -1, 24, 25, 26, 27, 28, 29, 30, 31, -1,  //
    -1, 32, 33, 34, 35, 36, 37, 38, 39, -1,  //
    -1, 40, 41, 42, 43, 44, 45, 46, 47, -1,  //
    -1, 48, 49, 50, 51, 52, 53, 54, 55, -1,  //
    -1, 56, 57, 58, 59, 60, 61, 62, 63, -1,  //
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
};

constexpr std::int32_t mailbox_index[64] = {
    21, 22, 23, 24, 25, 26, 27, 28,  //
    31, 32, 33, 34, 35, 36, 37, 38,  //
    41, 42, 43, 44, 45, 46, 47, 48,  //
    51, 52, 53, 54, 55, 56, 57, 58,  //
    61, 62, 63, 64, 65, 66, 67, 68,  //
    71, 72, 73, 74, 75, 76, 77, 78,  //
    81, 82, 83, 84, 85, 86, 87, 88,  //
    91, 92, 93, 94, 95, 96, 97, 98,  //
};

constexpr std::int32_t step_offsets[6][8] = {
    {9, 11, 0, 0, 0, 0, 0, 0},
    {-21, -19, -12, -8, 8, 12, 19, 21},
    {-11, -9, 9, 11, 0, 0, 0, 0},
    {-10, -1, 1, 10, 0, 0, 0, 0},
    {-11, -10, -9, -1, 1, 9, 10, 11},
    {-11, -10, -9, -1, 1, 9, 10, 11},
};
constexpr std::int32_t step_counts[6] = {2, 8, 4, 4, 8, 8};

// The castling moves of each colour, king-side first: the right they need, the king's and the
// rook's squares, and the squares between king and rook, which must be empty.
struct castling_move {
  int right;
  int king_from;
  int king_to;
  int rook_from;
  int rook_to;
  int empty_squares[3];
  int empty_count;
};
constexpr castling_move castling_moves[2][2] = {
    {{1, 60, 62, 63, 61, {61, 62}, 2}, {2, 60, 58, 56, 59, {59, 58, 57}, 3}},  // e1g1, e1c1
    {{4, 4, 6, 7, 5, {5, 6}, 2}, {8, 4, 2, 0, 3, {3, 2, 1}, 3}},              // e8g8, e8c8
};

// A game longer than this keeps only its latest records, so that a search from its end still
// finds room on the undo stack; the records kept cover the fifty-move window many times over.
constexpr int UNDO_TRIM_AT = 800;
constexpr int UNDO_TRIM_KEEP = 200;

void set_position(const char* text);
int play_move(packed_move move);
void take_back();
int count_legal_moves();

void set_ep_square(int colour, int to);
void clear_material_counters();
int piece_material_of(int colour);

// The counts and material totals of a piece that leaves or joins the board; a king has none.
void lose_material(int colour, int piece);
void gain_material(int colour, int piece);

// Once a game reaches UNDO_TRIM_AT plies, drops its oldest undo records; the position and the
// later records stay. Called after every move that stays played at the top level.
void trim_undo_stack();

// Every move played and taken back passes through these, so they stay inline.
inline void remove_piece(int piece, int colour, int square) {
  const Bitboard bit = square_mask(square);
  occupancy[2] &= ~bit;
  occupancy[colour] &= ~bit;
  piece_bitboards[colour * 7 + piece] &= ~bit;
  // The list's last entry takes the place of the removed one.
  std::int32_t* list = piece_list[colour][piece];
  const int last = list[--piece_list_count[colour][piece]];
  const int place = piece_list_index[square];
  list[place] = last;
  piece_list_index[last] = place;
  square_piece[square] = EMPTY;
  square_color[square] = NO_COLOR;
}

inline void add_piece(int piece, int colour, int square) {
  piece_list_index[square] = piece_list_count[colour][piece];
  piece_list[colour][piece][piece_list_count[colour][piece]++] = square;
  square_piece[square] = piece;
  square_color[square] = colour;
  const Bitboard bit = square_mask(square);
  occupancy[2] |= bit;
  occupancy[colour] |= bit;
  piece_bitboards[colour * 7 + piece] |= bit;
  if (piece == KING) king_square[colour] = square;
}
