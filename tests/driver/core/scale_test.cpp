/*
 * Pins down the arithmetic that turns sizes meant for 96 dpi into pixels: ScalingForDpi derives a
 * factor and a flag for the unscaled case, and the size functions apply them with RoundHalfEven.
 */
#include "var/scale.h"

#include <gtest/gtest.h>

#include <climits>

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const struct {
    double value;
    int rounded;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {274.5, 274}, {299.5, 300}, {137.5, 138},
               {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {45.8333, 46},
               {0.0, 0}, {-0.2, 0}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(RoundHalfEven, SaturatesOutsideTheIntegers) {
  // Casting such a double straight to int would be undefined behaviour, so the result is clamped.
  EXPECT_EQ(RoundHalfEven(1e300), INT_MAX);
  EXPECT_EQ(RoundHalfEven(-1e300), INT_MIN);
}

TEST(ScalingForDpi, OnlyExactly96IsUnscaled) {
  EXPECT_TRUE(ScalingForDpi(96).is_96_dpi);
  EXPECT_EQ(ScalingForDpi(96).scale, 1.0);
  EXPECT_FALSE(ScalingForDpi(120).is_96_dpi);
  EXPECT_EQ(ScalingForDpi(120).scale, 1.25);
  EXPECT_FALSE(ScalingForDpi(95.9).is_96_dpi);
  // The toolkit reports -1 when it does not know the resolution.
  EXPECT_TRUE(ScalingForDpi(-1).is_96_dpi);
  EXPECT_TRUE(ScalingForDpi(0).is_96_dpi);
}

TEST(Scaled, MultipliesAndRoundsUnlessAt96Dpi) {
  // A default-made scaling counts as 96 dpi.
  EXPECT_EQ(Scaled(320, {}), 320);
  EXPECT_EQ(Scaled(500, ScalingForDpi(120)), 625);
  EXPECT_EQ(Scaled(368, ScalingForDpi(120)), 460);
  EXPECT_EQ(Scaled(240, ScalingForDpi(120)), 300);
  // 320 x 110 / 96 = 366.67.
  EXPECT_EQ(Scaled(320, ScalingForDpi(110)), 367);
  // 1.125 x 4 = 4.5 rounds to 4.
  EXPECT_EQ(Scaled(4, ScalingForDpi(108)), 4);
}

TEST(ButtonSpacing, GrowsWithTheScale) {
  // The values follow 1 + 4 x (scale - 1), with the product rounded half to even: at 132 dpi 1.5
  // becomes 2 and the spacing 3, at 108 dpi 0.5 becomes 0 and it stays 1.
  const struct {
    double dpi;
    int spacing;
  } cases[] = {{96, 1}, {120, 2}, {144, 3}, {192, 5}, {108, 1}, {132, 3}, {72, 0}};
  for (const auto& c : cases) EXPECT_EQ(ButtonSpacing(ScalingForDpi(c.dpi)), c.spacing) << c.dpi;
}

TEST(ButtonImageSize, SixteenPixelsScaled) {
  EXPECT_EQ(ButtonImageSize({}), 16);
  EXPECT_EQ(ButtonImageSize(ScalingForDpi(120)), 20);
  EXPECT_EQ(ButtonImageSize(ScalingForDpi(144)), 24);
  EXPECT_EQ(ButtonImageSize(ScalingForDpi(110)), 18);
}
