/*
 * Pins down what the text helpers return for ordinary and awkward input. The number readers answer
 * a bad text with 0 and raise no error, so a caller cannot tell it from a real zero. Several cases
 * use bytes above 127, which are negative where char is signed and must not be taken for digits,
 * blanks or letters. The tests share no state and can run in any order.
 */
#include "thread/text_util.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The whole text has to be a number, so 12a does not give 12. Leading blanks are skipped but a
// trailing one spoils the number: "12 " gives 0. 2147483648 is one above INT_MAX and gives 0, not
// a wrapped negative.
TEST(TextUtil, StrToIntOr0ReadsDecimalsAndGivesZeroForEverythingElse) {
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"12", 12},          {"  7", 7},          {"\t3", 3},
      {"-5", -5},          {"+3", 3},           {"", 0},
      {"-", 0},            {"abc", 0},          {"12a", 0},
      {"1 2", 0},          {"12 ", 0},          {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},                 {"2147483648", 0},
      {"99999999999999", 0},                    {"-99999999999999999999999", 0},
      {"\xb2", 0},  // a superscript two in Latin-1 is no digit
  };
  for (const auto& c : cases) EXPECT_EQ(StrToIntOr0(c.text), c.value) << '"' << c.text << '"';
}

// Where StrToIntOr0 gives 0 for 99999999999999, this one gives the nearest limit. The 30-digit
// text would overflow 64 bits too, so clamping cannot rest on a wider integer alone.
TEST(TextUtil, StrToIntSaturatedClampsOnlyNumbersBeyondTheRange) {
  EXPECT_EQ(StrToIntSaturated("99999999999999"), INT_MAX);
  EXPECT_EQ(StrToIntSaturated("-99999999999999"), INT_MIN);
  EXPECT_EQ(StrToIntSaturated("123456789012345678901234567890"), INT_MAX);
  EXPECT_EQ(StrToIntSaturated("42"), 42);
  EXPECT_EQ(StrToIntSaturated("4x"), 0);
}

// Unlike StrToIntOr0 this accepts trailing blanks. A comma is no decimal point, so 1,5 gives 0 and
// not 1 or 1.5; 1e999 is beyond a double.
TEST(TextUtil, StrToFloatOr0IgnoresTheLocaleAndRejectsNonFiniteValues) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"1.2", 1.2}, {" 2 ", 2.0}, {"+1.25", 1.25}, {"-0.5", -0.5}, {"1,5", 0.0},
      {"", 0.0},    {"x", 0.0},   {"inf", 0.0},    {"nan", 0.0},   {"1e999", 0.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(StrToFloatOr0(c.text), c.value) << c.text;
}

// Falsch is false as well, but no and 0 must be the whole text: Nope, 00 and "no " with its blank
// are true.
TEST(TextUtil, ParseBoolIsFalseOnlyForTheFalseWords) {
  const struct {
    const char* text;
    bool value;
  } cases[] = {
      {"false", false}, {"FALSE", false}, {"Falsch", false}, {"No", false}, {"0", false},
      {"true", true},   {"yes", true},    {"1", true},       {"off", true}, {"Nope", true},
      {"00", true},     {"", true},       {"no ", true},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseBool(c.text), c.value) << '"' << c.text << '"';
}

// The second argument is the width. 100 does not fit in two places and becomes two stars, not a
// cut-off number; a width of 0 or less gives an empty text.
TEST(TextUtil, IntToTextPaddedFillsWithZerosOrStars) {
  EXPECT_EQ(IntToTextPadded(5, 2), "05");
  EXPECT_EQ(IntToTextPadded(59, 2), "59");
  EXPECT_EQ(IntToTextPadded(100, 2), "**");
  EXPECT_EQ(IntToTextPadded(7, 0), "");
  EXPECT_EQ(IntToTextPadded(7, -3), "");
  EXPECT_EQ(IntToText(-12), "-12");
}

// The first separator splits, so a=b=c gives a and b=c. Without one the whole line is the key and
// the value is empty.
TEST(TextUtil, SplitKeyValueTrimsAndLowerCasesOnlyTheKey) {
  const struct {
    const char* line;
    const char* key;
    const char* value;
  } cases[] = {
      {" Fails = 2 ", "fails", "2"},
      {"ShowCheck=No", "showcheck", "No"},
      {"a=b=c", "a", "b=c"},
      {"  NoSeparator ", "noseparator", ""},
      {"\xc4Key=V", "\xc4key", "V"},  // a byte above 127 is not a letter to fold
  };
  for (const auto& c : cases) {
    // Filled beforehand, so an output that SplitKeyValue leaves untouched is caught.
    std::string key = "old", value = "old";
    SplitKeyValue(c.line, '=', key, value);
    EXPECT_EQ(key, c.key) << c.line;
    EXPECT_EQ(value, c.value) << c.line;
  }
}

TEST(TextUtil, TrimBlanksTakesControlCharactersButNotHighBytes) {
  EXPECT_EQ(TrimBlanks("\t x \r\n"), "x");
  EXPECT_EQ(TrimBlanks("\xa0x\xa0"), "\xa0x\xa0");
  EXPECT_EQ(TrimBlanks(" \x01 "), "");
  EXPECT_EQ(AsciiUpperText("e\xe9z"), "E\xe9Z");
}

TEST(TextUtil, SmallTextOperations) {
  // The second argument is a set of single characters, not a substring to look for.
  EXPECT_EQ(RemoveChars("Pe2-e4+", "-x/+"), "Pe2e4");
  std::string board = "abc";
  ReverseText(board);
  EXPECT_EQ(board, "cba");
  EXPECT_EQ(CountChar("a:b:c", ':'), 2);
  EXPECT_EQ(DigitValue('7'), 7);
  EXPECT_EQ(DigitValue('x'), 0);
}

// False decides an and even beside unknown, while true with unknown stays unknown. TriCheck turns
// the out-of-range 7 into TriUnknown. TriTaken is a value of its own: TriIsTrue rejects it, and it
// differs from TriTrue.
TEST(TextUtil, ThreeValuedLogic) {
  EXPECT_EQ(TriCheck(7), TriUnknown);
  EXPECT_EQ(TriCheck(TriTrue), TriTrue);
  EXPECT_EQ(TriNot(TriFalse), TriTrue);
  EXPECT_EQ(TriNot(TriTrue), TriFalse);
  EXPECT_EQ(TriNot(TriUnknown), TriUnknown);
  const struct {
    TTriBool a, b, result;
  } ands[] = {
      {TriFalse, TriUnknown, TriFalse}, {TriUnknown, TriFalse, TriFalse},
      {TriTrue, TriTrue, TriTrue},      {TriTrue, TriUnknown, TriUnknown},
      {TriUnknown, TriUnknown, TriUnknown},
  };
  for (const auto& c : ands) EXPECT_EQ(TriAnd(c.a, c.b), c.result) << int(c.a) << ' ' << int(c.b);
  EXPECT_TRUE(TriIsTrue(TriOf(true)));
  EXPECT_FALSE(TriIsTrue(TriTaken));
  EXPECT_TRUE(TriDiffers(TriTrue, TriTaken));
}

}  // namespace
