// The option readers and the settings that setoption changes.
#include <gtest/gtest.h>

#include <climits>

#include "options.h"

namespace {

// Blanks and one sign may come first, then digits count up to the first other character; without
// digits the result is 0, as in "- 5". Values beyond int stop at its limits, where atoi's
// behaviour is undefined.
TEST(ParseInt, ReadsLikeAtoiButSaturates) {
  struct {
    const char* text;
    int value;
  } cases[] = {
      {"", 0},           {"abc", 0},          {"42", 42},          {"  42", 42},
      {"\t-7", -7},      {"+5", 5},           {"12abc", 12},       {"- 5", 0},
      {"2147483647", INT_MAX},                {"2147483648", INT_MAX},
      {"99999999999999999999", INT_MAX},      {"-2147483648", INT_MIN},
      {"-99999999999", INT_MIN},              {"007", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_int(c.text), c.value) << '"' << c.text << '"';
}

TEST(EqualsIgnoreCase, ComparesLengthAndLetters) {
  EXPECT_TRUE(equals_ignore_case("Hash", "hASH"));
  EXPECT_FALSE(equals_ignore_case("Hash", "Hash "));
  EXPECT_FALSE(equals_ignore_case("Hash", "Has"));
  EXPECT_TRUE(equals_ignore_case("", ""));
}

// The options and settings are global, so each test starts by putting them back, whatever an
// earlier one applied.
class Options : public testing::Test {
 protected:
  void SetUp() override {
    set_option_defaults();
    init_settings();
  }
};

TEST_F(Options, StartValues) {
  EXPECT_EQ(engine_settings.hash_mb, 64);
  EXPECT_EQ(engine_settings.repeat_score, -15);  // not the listed -100 until set
  EXPECT_EQ(engine_settings.multipv, 1);
  EXPECT_EQ(engine_settings.time_reserve_ms, 2000);
  EXPECT_EQ(engine_settings.fifty_move_score, -15);
  EXPECT_EQ(engine_settings.book_file, "Vorblit.bin");
  EXPECT_EQ(max_depth_setting, 32);
  EXPECT_EQ(engine_settings.king_shelter_pct, 100);
}

TEST_F(Options, FlagTexts) {
  struct {
    const char* text;
    bool flag;
  } cases[] = {{"true", true}, {"TRUE", true}, {"Yes", true}, {"1", true},   {"on", false},
               {"false", false}, {"no", false}, {"0", false}, {"", false}, {"true ", false}};
  // Text outside the accepted words means false and is not ignored: "on" follows a true case, so
  // an ignored value would leave the flag set and fail.
  for (const auto& c : cases) {
    apply_option("Sinful", c.text);
    EXPECT_EQ(engine_settings.sinful, c.flag) << '"' << c.text << '"';
  }
}

// The percentages are held within 0 to 1000: 5000 becomes 1000, -3 becomes 0 and 250 stays.
TEST_F(Options, SilentWeightsAreClampedToo) {
  apply_option("PSTWeight", "5000");
  apply_option("ownmaterialweight", "-3");
  apply_option("OppKingAttackWeight", "250");
  EXPECT_EQ(engine_settings.pst_pct, 1000);
  EXPECT_EQ(engine_settings.own_material_pct, 0);
  EXPECT_EQ(engine_settings.opp_king_attack_pct, 250);
}

TEST_F(Options, MaxDepthIsOnlyStored) {
  apply_option("MaxDepth", "4");
  // The option list now holds 4, but the setting keeps its start value.
  EXPECT_EQ(max_depth_setting, 32);
  EXPECT_EQ(get_option_int("maxdepth"), 4);
}

}  // namespace
