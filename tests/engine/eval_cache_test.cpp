/*
 * Checks that the cached evaluation equals a fresh one, over the bench positions with their
 * children and after changes to the settings that the score depends on.
 */
#include "eval_cache.h"

#include <gtest/gtest.h>

#include "board.h"
#include "diagnostics.h"
#include "eval.h"
#include "options.h"
#include "position_helpers.h"
#include "think.h"

namespace {

class EvalCache : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { prepare_engine_tables(); }
  void SetUp() override {
    set_option_defaults();
    init_settings();
    engine_color = WHITE;
  }
  // Restores the weights that a test changed, so that later suites start from the defaults.
  void TearDown() override {
    set_option_defaults();
    init_settings();
  }
};

// The cached score, asked twice so that the second answer comes from the table.
void expect_cached_equals_evaluate(const char* where) {
  // Computed directly before the cache is asked, as the reference for both answers.
  const int computed = evaluate();
  EXPECT_EQ(cached_evaluate(), computed) << where;
  EXPECT_EQ(cached_evaluate(), computed) << where;
}

TEST_F(EvalCache, GivesTheEvaluationOfEveryPositionAndItsChildren) {
  for (const char* fen : bench_positions) {
    set_position(fen);
    for_position_and_children([fen] { expect_cached_equals_evaluate(fen); });
  }
}

TEST_F(EvalCache, AChangedWeightOrEngineColourIsSeenAtTheNextCall) {
  const char* fen = "r5k1/5ppp/8/6N1/8/3Q4/8/1K6 w - - 0 1";
  set_position(fen);
  expect_cached_equals_evaluate("default weights");
  apply_option("KingShelterWeight", "0");
  expect_cached_equals_evaluate("KingShelterWeight 0");
  // Written straight into the settings, without apply_option(), so the cache has to notice the
  // change without being told.
  engine_settings.own_king_attack_pct = 0;
  expect_cached_equals_evaluate("own king attack 0");
  engine_color = BLACK;
  expect_cached_equals_evaluate("engine plays Black");
}

}  // namespace
