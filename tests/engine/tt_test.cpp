/*
 * Checks how the transposition table stores, finds, replaces and forgets entries, by driving its
 * global state directly. Each test picks a position through position_key, calls tt_store and
 * tt_probe, and then looks at the bucket memory itself. The table, tt_age, search_ply and
 * position_key are shared by all tests, so SetUp clears the table and resets the age and ply
 * before each one, but the hash size is set once for the suite.
 */
#include "tt.h"

#include <gtest/gtest.h>

#include "board.h"
#include "options.h"
#include "position_helpers.h"

namespace {

class TranspositionTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prepare_engine_tables();
    apply_option("Hash", "2");
  }
  void SetUp() override {
    tt_clear();
    tt_age = 1;
    search_ply = 0;
  }
  // The n-th of several positions that share one bucket.
  static void at_position(int n) { position_key = 0x1234500000000000ull + 0x77 + std::uint64_t(n) * tt_bucket_count; }
  // The mask works because the bucket count is a power of two. Keys from at_position differ by
  // multiples of that count, so the low bits stay the same: with 16384 buckets, each n lands in
  // bucket 0x77.
  static tt_entry* bucket() { return transposition_table[position_key & (tt_bucket_count - 1)].entries; }
};

// The expected counts are the largest power of two of 96-byte buckets that fits: 47 MB holds
// 513365, giving 262144, while 48 MB holds exactly 524288. A size of 0 still gives 512.
TEST_F(TranspositionTable, BucketCountFollowsTheHashSize) {
  const std::pair<int, std::uint32_t> sizes[] = {
      {0, 512},       {2, 16384},     {3, 32768},     {4, 32768},      {8, 65536},
      {16, 131072},   {32, 262144},   {47, 262144},   {48, 524288},    {64, 524288},
      {95, 524288},   {96, 1048576},  {191, 1048576}, {192, 2097152},  {256, 2097152},
  };
  for (auto [mb, buckets] : sizes) EXPECT_EQ(tt_buckets_for(mb), buckets) << mb << " MB";
  EXPECT_EQ(sizeof(tt_bucket), 96u);
}

// A miss sets the move to 0 but leaves the caller's score alone. An entry of depth 4 probed for
// depth 6 returns BOUND_NONE, yet still hands over its move and score.
TEST_F(TranspositionTable, ProbeDeliversMoveAndScoreEvenWhenTooShallow) {
  int score = 123;
  packed_move move = 99;
  at_position(0);
  EXPECT_EQ(tt_probe(0, &score, &move), BOUND_NONE);
  EXPECT_EQ(move, 0u);
  EXPECT_EQ(score, 123);

  tt_store(0x0badf00d, 4, -57, BOUND_UPPER);
  EXPECT_EQ(tt_probe(6, &score, &move), BOUND_NONE);
  EXPECT_EQ(move, 0x0badf00du);
  EXPECT_EQ(score, -57);
  EXPECT_EQ(tt_probe(4, &score, &move), BOUND_UPPER);
}

// The ply is added to a mate score on storing and taken off on probing: 29993 stored at ply 5 is
// kept as 29998 and reads as 29991 at ply 7. Negative scores mirror this. Mate scores stored as
// mere bounds come back as 29800 or -29800.
TEST_F(TranspositionTable, MateScoresCountFromTheNode) {
  int score = 0;
  packed_move move = 0;
  at_position(0);
  search_ply = 5;
  tt_store(1, 3, 29993, BOUND_EXACT);
  EXPECT_EQ(bucket()[0].score, 29998);
  search_ply = 7;
  EXPECT_EQ(tt_probe(3, &score, &move), BOUND_EXACT);
  EXPECT_EQ(score, 29991);

  at_position(1);
  tt_store(1, 3, -29993, BOUND_EXACT);
  search_ply = 5;
  EXPECT_EQ(tt_probe(3, &score, &move), BOUND_EXACT);
  EXPECT_EQ(score, -29995);

  at_position(2);
  tt_store(1, 3, 29990, BOUND_LOWER);
  EXPECT_EQ(tt_probe(3, &score, &move), BOUND_LOWER);
  EXPECT_EQ(score, 29800);
  at_position(3);
  tt_store(1, 3, -29950, BOUND_UPPER);
  EXPECT_EQ(tt_probe(3, &score, &move), BOUND_UPPER);
  EXPECT_EQ(score, -29800);
}

// A store for a key already present overwrites even a deeper entry, here depth 9 by depth 2. Move
// 0 means no move and keeps the old one.
TEST_F(TranspositionTable, SamePositionIsUpdatedInPlace) {
  at_position(0);
  tt_store(0xabc, 9, 10, BOUND_EXACT);
  tt_age = 3;
  tt_store(0, 2, -20, BOUND_LOWER);
  const tt_entry& e = bucket()[0];
  EXPECT_EQ(e.move, 0xabcu);
  EXPECT_EQ(e.depth, 2);
  EXPECT_EQ(e.score, -20);
  EXPECT_EQ(e.bound, BOUND_LOWER);
  EXPECT_EQ(e.age, 3);
  tt_store(0xdef, 1, 0, BOUND_UPPER);
  EXPECT_EQ(e.move, 0xdefu);
  for (int i = 1; i < TT_BUCKET_ENTRIES; ++i) EXPECT_EQ(bucket()[i].key, 0u);
}

struct victim_case {
  struct slot {
    int age;  // 1 earlier search, 2 this one
    int depth;
    int bound;
  } slots[4];
  // Index of the slot that the new position must take over.
  int victim;
};

TEST_F(TranspositionTable, ReplacementPrefersShallowEntriesAndOldBounds) {
  const victim_case cases[] = {
      {{{2, 6, 2}, {2, 8, 2}, {2, 4, 2}, {2, 10, 2}}, 2},
      {{{2, 4, 2}, {2, 8, 2}, {2, 6, 2}, {2, 10, 2}}, 0},
      {{{2, 2, 2}, {1, 20, 1}, {2, 30, 2}, {2, 40, 2}}, 1},
      {{{2, 2, 2}, {1, 20, 1}, {1, 5, 3}, {2, 40, 2}}, 2},
      {{{2, 2, 2}, {1, 20, 1}, {1, 25, 3}, {1, 20, 3}}, 1},
      {{{2, 2, 2}, {1, 20, 1}, {1, 5, 2}, {2, 1, 1}}, 1},
      {{{1, 9, 2}, {2, 1, 1}, {2, 1, 3}, {2, 1, 2}}, 0},
      // Empty entries count as entries of another search that are not exact.
      {{{2, 5, 2}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 1},
  };
  for (const auto& c : cases) {
    tt_clear();
    for (int i = 0; i < 4; ++i) {
      if (c.slots[i].age == 0) continue;
      tt_age = static_cast<std::uint16_t>(c.slots[i].age);
      at_position(i);
      tt_store(static_cast<packed_move>(i + 1), c.slots[i].depth, 0, c.slots[i].bound);
      // The cases rely on slot i holding entry i, so each store must have gone to the next empty
      // slot.
      ASSERT_EQ(bucket()[i].key, position_key);
    }
    tt_age = 2;
    at_position(9);
    tt_store(0, 3, 7, BOUND_EXACT);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(bucket()[i].key == position_key, i == c.victim) << "case with victim " << c.victim << ", entry " << i;
    // The new entry was stored without a move and must not inherit the one of the position it
    // replaced.
    EXPECT_EQ(bucket()[c.victim].move, 0u);
    EXPECT_EQ(bucket()[c.victim].age, 2);
  }
}

TEST_F(TranspositionTable, HashOptionReallocatesOnlyOnAChange) {
  at_position(0);
  tt_store(5, 1, 1, BOUND_EXACT);
  apply_option("Hash", "2");
  int score = 0;
  packed_move move = 0;
  EXPECT_EQ(tt_probe(1, &score, &move), BOUND_EXACT);
  apply_option("Hash", "1");  // clamped to 2: no change
  EXPECT_EQ(tt_probe(1, &score, &move), BOUND_EXACT);
  apply_option("Hash", "96");
  EXPECT_EQ(tt_bucket_count, 1048576u);
  EXPECT_EQ(tt_probe(1, &score, &move), BOUND_NONE);
  // The other tests of the suite expect the small table, since the option is not set again for
  // each test.
  apply_option("Hash", "2");
  EXPECT_EQ(tt_bucket_count, 16384u);
}

TEST_F(TranspositionTable, SettingAPositionEmptiesTheTable) {
  set_position("7k/8/8/8/8/8/8/K7 w - - 0 1");
  tt_store(5, 1, 1, BOUND_EXACT);
  // The same position is set again, so the miss below comes from the emptied table and not from a
  // different key.
  set_position("7k/8/8/8/8/8/8/K7 w - - 0 1");
  int score = 0;
  packed_move move = 0;
  EXPECT_EQ(tt_probe(0, &score, &move), BOUND_NONE);
}

// A clear only starts a new generation. When the number wraps round to that of entries still
// in the table, the memory is cleared for real, so that they are not taken as current.
TEST_F(TranspositionTable, ClearedEntriesReadAsEmptyAcrossTheGenerationWrap) {
  const struct {
    std::uint32_t stored_in, cleared_in;
  } cases[] = {{7, 7}, {0xffffffffu, 0xffffffffu}, {0, 0xffffffffu}};
  int score = 0;
  packed_move move = 0;
  for (const auto& c : cases) {
    // Setting the generation by hand reaches the wrap without billions of clears. In the third
    // case the entry belongs to generation 0, which the clear from 0xffffffff would otherwise make
    // current again.
    tt_generation = c.stored_in;
    at_position(0);
    tt_store(5, 1, 1, BOUND_EXACT);
    ASSERT_EQ(tt_probe(1, &score, &move), BOUND_EXACT);
    tt_generation = c.cleared_in;
    tt_clear();
    EXPECT_EQ(tt_probe(0, &score, &move), BOUND_NONE) << c.stored_in << " " << c.cleared_in;
    EXPECT_EQ(move, 0u);
    at_position(1);
    tt_store(6, 2, 3, BOUND_LOWER);  // the old entry counts as empty: the first slot takes it
    EXPECT_EQ(bucket()[0].key, position_key);
    for (int i = 1; i < TT_BUCKET_ENTRIES; ++i) EXPECT_EQ(bucket()[i].key, 0u);
  }
}

}  // namespace
