// The transposition table: one block of four-entry buckets, indexed by the low bits of the
// position key. A clear only starts a new generation: an entry written before it reads as
// all zeros, exactly as in a zero-filled table, so a clear costs nothing at any size.
#pragma once

#include <cstdint>

#include "board.h"
#include "types.h"

enum tt_bound : int { BOUND_NONE = 0, BOUND_LOWER = 1, BOUND_EXACT = 2, BOUND_UPPER = 3 };

struct tt_entry {
  std::uint64_t key;  // 0 in an empty entry
  packed_move move;
  std::int16_t score;
  std::int16_t depth;
  std::uint16_t age;
  std::uint8_t bound;
  std::uint32_t generation;  // the clear it was written after; in the padding, so no memory
};

constexpr int TT_BUCKET_ENTRIES = 4;
struct tt_bucket {
  tt_entry entries[TT_BUCKET_ENTRIES];
};

extern tt_bucket* transposition_table;
extern std::uint32_t tt_bucket_count;  // a power of two once allocated
extern std::uint16_t tt_age;
extern std::uint32_t tt_generation;

// The number of buckets that a request of so many megabytes gets.
std::uint32_t tt_buckets_for(std::int64_t mb);

// Allocates the table; when the memory cannot be had, reports it and ends the program (code 1).
void tt_allocate(int mb);
void tt_free();
void tt_clear();
void tt_new_search();

// Starts loading the position's bucket, both of its cache lines, for a probe a little later.
inline void tt_prefetch() {
  const char* bucket = reinterpret_cast<const char*>(transposition_table + (position_key & (tt_bucket_count - 1)));
  __builtin_prefetch(bucket);
  __builtin_prefetch(bucket + 64);
}

// The bound of the stored entry (0 when none qualifies); the move and score outputs are written
// whenever the position is found, also when its depth is too small.
int tt_probe(int depth, int* score, packed_move* move);
void tt_store(packed_move move, int depth, int score, int bound);
