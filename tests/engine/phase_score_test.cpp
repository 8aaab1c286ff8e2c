/*
 * Checks the score type that keeps an opening and an endgame value in one 32-bit number, so that
 * one addition works on both. The tests cover packing and reading back, arithmetic, and blending
 * the halves by game phase.
 */
#include "phase_score.h"

#include <gtest/gtest.h>

namespace {

TEST(PhaseScore, HalvesSurviveThePackingAcrossTheWholeRange) {
  const int pairs[][2] = {
      {0, 0},      {1, -1},    {-1, 1},        {-5, -7},         {3980, 4390},    {-12, -15},
      {0, -32768}, {0, 32767}, {32767, 32767}, {-32768, -32768}, {32767, -32768}, {-32768, 32767},
  };
  for (const auto& [opening, endgame] : pairs) {
    const phase_score s = pack_phase_score(opening, endgame);
    EXPECT_EQ(phase_score_opening(s), opening) << opening << "/" << endgame;
    EXPECT_EQ(phase_score_endgame(s), endgame) << opening << "/" << endgame;
  }
}

// The opening counts in units of 65536 and the endgame is added to it, so (1, -1) packs to 65536 -
// 1 = 65535. Its upper half alone reads 0, and reading the opening has to undo that borrow.
TEST(PhaseScore, ANegativeEndgameBorrowsFromTheOpeningHalf) {
  EXPECT_EQ(pack_phase_score(1, -1).packed, 65535u);
  EXPECT_EQ(pack_phase_score(0, -1).packed, 0xffffffffu);
  EXPECT_EQ(pack_phase_score(-1, 0).packed, 0xffff0000u);
}

TEST(PhaseScore, SumsDifferencesAndMultiplesWorkOnBothHalvesAtOnce) {
  const phase_score a = pack_phase_score(3, -5);
  const phase_score b = pack_phase_score(-4, 2);
  EXPECT_EQ(a + b, pack_phase_score(-1, -3));
  EXPECT_EQ(a - b, pack_phase_score(7, -7));
  EXPECT_EQ(-a, pack_phase_score(-3, 5));
  EXPECT_EQ(b * 3, pack_phase_score(-12, 6));
  EXPECT_EQ(a * 0, phase_score{});

  // Long runs of mixed-sign additions, as a term accumulates them, carry no error.
  phase_score sum{};
  // 500 rounds of each pair give 500 * (29 - 30) = -500 and 500 * (7 - 9) = -1000.
  for (int i = 0; i < 1000; ++i) sum += i % 2 ? pack_phase_score(-30, 7) : pack_phase_score(29, -9);
  EXPECT_EQ(phase_score_opening(sum), -500);
  EXPECT_EQ(phase_score_endgame(sum), -1000);
  sum -= pack_phase_score(-500, -1000);
  EXPECT_EQ(sum, phase_score{});
}

TEST(PhaseScore, InterpolationBlendsByPhaseAndTruncatesTowardZero) {
  struct row {
    int opening, endgame, phase, expected;
  };
  const row rows[] = {
      {100, 110, 64, 100},  // pure opening
      {100, 110, 0, 110},   // pure endgame
      {100, 110, 32, 105},
      {490, 500, 5, 499},
      {-3, 0, 32, -1},  // -1.5 truncates to -1, not -2
      {3, 0, 32, 1},
      {4, -10, 5, -8},  // -8.9
      {-32768, -32768, 17, -32768},
  };
  // The phase weighs the opening out of 64: for 490/500 at 5, (490 * 5 + 500 * 59) / 64 is 499.2,
  // cut to 499.
  for (const auto& r : rows)
    EXPECT_EQ(interpolate_phase(pack_phase_score(r.opening, r.endgame), r.phase), r.expected)
        << r.opening << "/" << r.endgame << " at " << r.phase;
}

}  // namespace
