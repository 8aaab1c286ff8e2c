#include "tt.h"

#include <cstdint>
#include <cstring>

#include "board.h"
#include "platform.h"

tt_bucket* transposition_table = nullptr;
std::uint32_t tt_bucket_count = 0;
std::uint16_t tt_age = 0;
std::uint32_t tt_generation = 0;

namespace {

// The sizing rule counts 96 bytes per bucket, whatever the entry layout.
constexpr std::int64_t SIZING_BUCKET_BYTES = 96;

constexpr tt_entry EMPTY_ENTRY{};

std::size_t table_bytes() { return std::size_t{tt_bucket_count} * sizeof(tt_bucket); }

tt_bucket& bucket_of_position() {
  return transposition_table[position_key & (tt_bucket_count - 1)];
}

constexpr std::int16_t saturate16(int value) {
  return static_cast<std::int16_t>(value > 32767 ? 32767 : value < -32767 ? -32767 : value);
}

// What a zero-filled table would hold in the entry.
const tt_entry& current(const tt_entry& e) { return e.generation == tt_generation ? e : EMPTY_ENTRY; }

// Entries of an older generation become the zeros they stand for before a store reads or
// replaces them.
void refresh(tt_entry* entries) {
  for (int i = 0; i < TT_BUCKET_ENTRIES; ++i)
    if (entries[i].generation != tt_generation) entries[i] = tt_entry{0, 0, 0, 0, 0, 0, tt_generation};
}

}  // namespace

std::uint32_t tt_buckets_for(std::int64_t mb) {
  const std::int64_t request = mb << 20;
  if (request < 1024 * SIZING_BUCKET_BYTES) return 512;
  std::uint32_t n = 1024;
  while (static_cast<std::int64_t>(n) * 2 * SIZING_BUCKET_BYTES <= request) n *= 2;
  return n;
}

void tt_allocate(int mb) {
  tt_bucket_count = tt_buckets_for(mb);
  transposition_table = static_cast<tt_bucket*>(allocate_table_or_exit(table_bytes()));
}

void tt_free() {
  free_table_memory(transposition_table, table_bytes());
  transposition_table = nullptr;
}

// Only when the generation number wraps round is the memory itself cleared: entries of the
// generation that then starts again must not read as current.
void tt_clear() {
  if (++tt_generation != 0 || !transposition_table) return;
  std::memset(static_cast<void*>(transposition_table), 0, table_bytes());
}

void tt_new_search() { ++tt_age; }

int tt_probe(int depth, int* score, packed_move* move) {
  for (const tt_entry& stored : bucket_of_position().entries) {
    const tt_entry& e = current(stored);
    if (e.key != position_key) continue;
    *move = e.move;
    int s = e.score;
    *score = s;
    if (e.depth < depth) return BOUND_NONE;
    if (e.bound == BOUND_EXACT) {
      if (s > MATE_BOUND) s -= search_ply;
      if (s < -MATE_BOUND) s += search_ply;
    } else {
      if (s > MATE_BOUND) s = MATE_BOUND;
      if (s < -MATE_BOUND) s = -MATE_BOUND;
    }
    *score = s;
    return e.bound;
  }
  *move = 0;
  return BOUND_NONE;
}

void tt_store(packed_move move, int depth, int score, int bound) {
  // Mate scores are kept relative to this node, so that a probe at another ply can turn them
  // back into plies from the root.
  if (score > MATE_BOUND || score < -MATE_BOUND) {
    if (bound == BOUND_EXACT)
      score += score > 0 ? search_ply : -search_ply;
    else
      score = score > 0 ? MATE_BOUND : -MATE_BOUND;
  }
  tt_entry* entries = bucket_of_position().entries;
  refresh(entries);
  for (int i = 0; i < TT_BUCKET_ENTRIES; ++i) {
    tt_entry& e = entries[i];
    if (e.key != position_key) continue;
    e.age = tt_age;
    if (move != 0) e.move = move;
    e.depth = saturate16(depth);
    e.bound = static_cast<std::uint8_t>(bound);
    e.score = saturate16(score);
    return;
  }
  int victim = 0;
  for (int i = 1; i < TT_BUCKET_ENTRIES; ++i) {
    const tt_entry& candidate = entries[victim];
    const tt_entry& e = entries[i];
    const bool e_stale_bound = e.age != tt_age && e.bound != BOUND_EXACT;
    if (candidate.age == tt_age) {
      if (e.depth < candidate.depth || e_stale_bound) victim = i;
    } else if (e_stale_bound && e.depth < candidate.depth) {
      victim = i;
    }
  }
  entries[victim] = tt_entry{position_key, move, saturate16(score), saturate16(depth), tt_age,
                             static_cast<std::uint8_t>(bound), tt_generation};
}
