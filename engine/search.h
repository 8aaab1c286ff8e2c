// Alpha-beta search and quiescence: the tree under one iteration of think.
#pragma once

#include <cstdint>

#include "types.h"

constexpr int NO_MOVE_YET = -10000000;  // best score of a node before its first move returns

// Triangular principal variation: row p holds the best line from ply p, columns p onward.
extern packed_move pv_table[MAX_PLY][MAX_PLY];
extern std::int32_t pv_length[MAX_PLY];
extern std::uint8_t follow_pv;  // still walking down the previous iteration's root line

// One killer of each kind per ply, read by the move ordering.
extern packed_move killer_first[MAX_PLY];
extern packed_move killer_second[MAX_PLY];
extern packed_move mate_killer[MAX_PLY];

extern std::int32_t seldepth;
extern std::uint32_t node_count;  // its low ten bits pace the clock check
extern std::uint64_t node_count_total;

// One line of a MultiPV collection.
struct root_line {
  std::int32_t score;
  packed_move moves[ROOT_LINE_CAPACITY];  // moves[0] is the root move
  std::int32_t length;
  std::int64_t time_ms;  // since start_ms when the pass ended
  std::uint64_t nodes;
};
extern root_line root_lines[ROOT_LINE_CAPACITY];
extern std::int32_t root_line_count;

// Root moves that earlier passes of the same depth already took; entries 1 to count are used.
struct excluded_moves_list {
  std::int32_t count;
  packed_move moves[ROOT_LINE_CAPACITY];
};
extern excluded_moves_list excluded_root_moves;

int search_root(int alpha, int beta, int depth, int in_check, int checker1, int checker2);
int alpha_beta(int alpha, int beta, int depth, int in_check);
int quiesce(int alpha, int beta, int qdepth, int in_check);
bool insufficient_material();
void sort_root_lines(int count, root_line* lines);
