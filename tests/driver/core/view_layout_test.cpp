/*
 * Checks, without a window, the arithmetic that finds cells in the sprite pictures and squares on
 * the board. Sizes go in as pixels at 96 dpi and come out multiplied by dpi / 96. The expected
 * numbers are written out because the rounding is what is tested: an edge is rounded once from its
 * full unscaled distance, not added up from rounded cells.
 */
#include "var/view_layout.h"

#include <gtest/gtest.h>

namespace {

// The default scaling leaves sizes as they are. At 110 dpi 40 pixels become 45.83, so edges fall
// between pixels and the rounding shows.
const DpiScaling k96{};
const DpiScaling k110 = ScalingForDpi(110);

}  // namespace

// Columns run K, Q, B, N, R, P and then the empty square, with lower case in the second row; '?'
// shares the last column with '.' one row down. The left edge is column times size: p at 30 starts
// at 5 * 30 = 150. Any other character gives an empty rectangle.
TEST(PieceSpriteRect, CellsAt96Dpi) {
  const struct {
    char piece;
    int size;
    SpriteRect rect;
  } cases[] = {
      {'K', 40, {0, 0, 40, 40}},     {'Q', 40, {40, 0, 80, 40}},
      {'B', 40, {80, 0, 120, 40}},   {'N', 40, {120, 0, 160, 40}},
      {'R', 40, {160, 0, 200, 40}},  {'P', 40, {200, 0, 240, 40}},
      {'.', 40, {240, 0, 280, 40}},  {'k', 40, {0, 40, 40, 80}},
      {'?', 40, {240, 40, 280, 80}}, {'p', 30, {150, 30, 180, 60}},
      {'.', 30, {180, 0, 210, 30}},  {'x', 40, {0, 0, 0, 0}},
      {' ', 30, {0, 0, 0, 0}},       {'\0', 40, {0, 0, 0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PieceSpriteRect(c.piece, c.size, k96), c.rect) << c.piece << " " << c.size;
}

TEST(PieceSpriteRect, LastColumnsOfTheLargeSpriteRoundFromHalfAPixelLess) {
  // 110 dpi: the pawn's right edge 275 less 0.5 rounds (to even) to 274.
  EXPECT_EQ(PieceSpriteRect('P', 40, k110), (SpriteRect{229, 0, 274, 46}));
  EXPECT_EQ(PieceSpriteRect('p', 40, k110), (SpriteRect{229, 46, 274, 92}));
  // The right edge is 280 * 110 / 96 = 320.83; less 0.5 it rounds to 320, where plain rounding
  // gives 321. The left edge stays at 275.
  EXPECT_EQ(PieceSpriteRect('.', 40, k110), (SpriteRect{275, 0, 320, 46}));
  // The column before keeps the plain rounding; so does the small sprite.
  EXPECT_EQ(PieceSpriteRect('R', 40, k110), (SpriteRect{183, 0, 229, 46}));
  EXPECT_EQ(PieceSpriteRect('P', 30, k110), (SpriteRect{172, 0, 206, 34}));
  // At the common scales the correction changes nothing.
  const struct {
    double dpi;
    int right;
  } common[] = {{120, 300}, {144, 360}, {168, 420}};
  // Here 240 scales to a whole even number, and half a pixel less, such as 299.5, rounds back to
  // the even 300.
  for (const auto& c : common)
    EXPECT_EQ(PieceSpriteRect('P', 40, ScalingForDpi(c.dpi)).right, c.right) << c.dpi;
}

TEST(PieceSpriteRect, UnknownLetterIsEmptyAtAnyScale) {
  EXPECT_TRUE(PieceSpriteRect('x', 40, k110).empty());
  EXPECT_EQ(PieceSpriteRect('Z', 30, ScalingForDpi(144)), (SpriteRect{}));
}

TEST(MarkCellRect, CellTopsScaled) {
  EXPECT_EQ(MarkCellRect(0, 40, 40, k96), (SpriteRect{0, 0, 40, 40}));
  EXPECT_EQ(MarkCellRect(11, 40, 40, k96), (SpriteRect{440, 0, 480, 40}));
  // The second argument is both the step and the width of a cell, the third its height: 3 * 40 *
  // 1.25 = 150 and 24 * 1.25 = 30.
  EXPECT_EQ(MarkCellRect(3, 40, 24, ScalingForDpi(120)), (SpriteRect{150, 0, 200, 30}));
  EXPECT_TRUE(MarkCellRect(12, 40, 40, k96).empty());
  EXPECT_TRUE(MarkCellRect(-1, 40, 40, k96).empty());
}

// Squares count from 1, row by row from the top left. Turning the board maps a square to 65 minus
// itself, so 10 becomes 55.
TEST(SquareOrigin, TurnedBoardShowsTheTextBackwards) {
  EXPECT_EQ(ScreenSquare(1, false), 1);
  EXPECT_EQ(ScreenSquare(1, true), 64);
  EXPECT_EQ(ScreenSquare(64, true), 1);
  EXPECT_EQ(ScreenSquare(10, true), 55);

  EXPECT_EQ(SquareOrigin(1, false, 40, k96), (PixelPoint{0, 0}));
  EXPECT_EQ(SquareOrigin(1, true, 40, k96), (PixelPoint{280, 280}));
  EXPECT_EQ(SquareOrigin(64, true, 40, k96), (PixelPoint{0, 0}));
  EXPECT_EQ(SquareOrigin(10, false, 30, k96), (PixelPoint{30, 30}));
  // Scaled from the product: column 3 of a 40-pixel board at 110 dpi is round(137.5) = 138.
  EXPECT_EQ(SquareOrigin(4, false, 40, k110), (PixelPoint{138, 0}));
  // 7 * 40 * 110 / 96 = 320.83 gives 321; seven rounded squares of 46 would give 322.
  EXPECT_EQ(SquareOrigin(64, false, 40, k110), (PixelPoint{321, 321}));
}

// Case matters: C selects row 1, but c is unknown and falls to row 2 as '?' does.
TEST(MarkRow, LettersSelectTheirColourRow) {
  const struct {
    char letter;
    int row;
  } cases[] = {{'.', 0}, {'C', 1}, {'F', 1}, {'T', 1}, {'P', 2}, {'M', 2}, {'S', 2},
               {'E', 3}, {'B', 4}, {'+', 5}, {'L', 6}, {'c', 2}, {'?', 2}};
  for (const auto& c : cases) EXPECT_EQ(MarkRow(c.letter), c.row) << c.letter;
}
