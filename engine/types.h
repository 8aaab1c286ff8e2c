// Codes, the move and undo records, score constants and capacities shared by every engine module.
#pragma once

#include <cstdint>

using Bitboard = std::uint64_t;
using packed_move = std::uint32_t;  // bytes from the low end: from, to, promotion, flags

// Squares run a8 = 0 ... h8 = 7 ... a1 = 56 ... h1 = 63.
enum piece_code : int { PAWN = 0, KNIGHT = 1, BISHOP = 2, ROOK = 3, QUEEN = 4, KING = 5, EMPTY = 6 };
enum color_code : int { WHITE = 0, BLACK = 1, NO_COLOR = 6 };

enum move_flag : int {
  FLAG_CAPTURE = 1,
  FLAG_CASTLE = 2,
  FLAG_EN_PASSANT = 4,
  FLAG_DOUBLE_STEP = 8,
  FLAG_PAWN = 16,
  FLAG_PROMOTION = 32,
};

constexpr packed_move make_move(int from, int to, int promotion, int flags) {
  return static_cast<packed_move>(from) | static_cast<packed_move>(to) << 8 |
         static_cast<packed_move>(promotion) << 16 | static_cast<packed_move>(flags) << 24;
}
constexpr int move_from(packed_move m) { return static_cast<int>(m & 0xff); }
constexpr int move_to(packed_move m) { return static_cast<int>((m >> 8) & 0xff); }
constexpr int move_promotion(packed_move m) { return static_cast<int>((m >> 16) & 0xff); }
constexpr int move_flags(packed_move m) { return static_cast<int>(m >> 24); }

struct scored_move {
  packed_move move;
  std::int32_t score;
};

struct undo_record {
  std::uint64_t key;
  packed_move move;
  std::int32_t captured;
  std::int32_t castle_rights;
  std::int32_t ep_square;
  std::int32_t fifty_counter;
  std::int32_t moved;  // the piece that moved, a pawn for a promotion
};

constexpr int MATE_SCORE = 30000;        // mated at ply p scores p - 30000
constexpr int MATE_BOUND = 29800;        // beyond this a score is a mate score
constexpr int NO_ROOT_MOVE_SCORE = -30001;
constexpr int PV_MOVE_ORDER_SCORE = 10000000;

constexpr int UNDO_CAPACITY = 1000;
constexpr int MOVE_LIST_CAPACITY = 100000;
constexpr int MAX_PLY = 200;
constexpr int PIECE_LIST_CAPACITY = 16;
constexpr int ROOT_LINE_CAPACITY = 301;
