/*
 * Computes the pixel edges of sprite cells, mark cells and board squares. Each edge is rounded
 * from its own full product and not summed from rounded widths, so errors do not add up across a
 * sheet, but cells of one sheet may differ in width by a pixel.
 */
#include "var/view_layout.h"

#include <string_view>

namespace {

constexpr std::string_view kWhiteSprites = "KQBNRP.";
constexpr std::string_view kBlackSprites = "kqbnrp?";

// Column edges of the sprite, in scaled pixels; `column` counts from 1.
int SpriteLeft(int column, int size, const DpiScaling& scaling) {
  if (scaling.is_96_dpi) return size * (column - 1);
  return RoundHalfEven(size * ((column - 1) * scaling.scale));
}

// The last two columns of the 40-pixel sprite (pawn and marker) round their right edge from
// half a pixel less.
int SpriteRight(int column, int size, const DpiScaling& scaling) {
  if (scaling.is_96_dpi) return size * column;
  const double right = size * (column * scaling.scale);
  // With halves going to even, a whole edge that is even stays and an odd one loses a pixel:
  // column 6 at scale 1.0625 ends at 255, and 254.5 rounds to 254.
  if (size == 40 && column >= 6) return RoundHalfEven(right - 0.5);
  return RoundHalfEven(right);
}

}  // namespace

SpriteRect PieceSpriteRect(char piece, int size, const DpiScaling& scaling) {
  int row = 0;
  auto column = kWhiteSprites.find(piece);
  if (column == std::string_view::npos) {
    column = kBlackSprites.find(piece);
    if (column == std::string_view::npos) return {};
    row = 1;
  }
  const int c = static_cast<int>(column) + 1;
  // For the white row the bottom is the same product as this top, so the two rows share one edge.
  const int top = row == 0 ? 0 : Scaled(size, scaling);
  const int bottom = scaling.is_96_dpi ? size * (row + 1)
                                       : RoundHalfEven(size * ((row + 1) * scaling.scale));
  return {SpriteLeft(c, size, scaling), top, SpriteRight(c, size, scaling), bottom};
}

CellGrid SheetGrid(int columns, int rows, int cell_width, int cell_height, const DpiScaling& scaling) {
  CellGrid grid;
  for (int i = 0; i <= columns; ++i) grid.columns.push_back(Scaled(i * cell_width, scaling));
  for (int j = 0; j <= rows; ++j) grid.rows.push_back(Scaled(j * cell_height, scaling));
  return grid;
}

CellGrid PieceSpriteGrid(int size, const DpiScaling& scaling) {
  CellGrid grid = SheetGrid(7, 2, size, size, scaling);
  // SpriteLeft multiplies in another order than Scaled, so a product close to a half could round
  // differently; only the closing width is kept from SheetGrid.
  for (int c = 1; c <= 7; ++c) grid.columns[c - 1] = SpriteLeft(c, size, scaling);
  return grid;
}

SpriteRect MarkCellRect(int colour, int size, int height, const DpiScaling& scaling) {
  if (colour < 0 || colour >= kMarkColourCount) return {};
  return {Scaled(size * colour, scaling), 0, Scaled(size * colour + size, scaling),
          Scaled(height, scaling)};
}

int ScreenSquare(int n, bool flipped) {
  return flipped ? 65 - n : n;
}

PixelPoint SquareOrigin(int n, bool flipped, int size, const DpiScaling& scaling) {
  // For n = 57 this is 56, column 0 of row 7; flipped, the square becomes 8, giving column 7 of
  // row 0.
  const int a = ScreenSquare(n, flipped) - 1;
  return {Scaled((a % 8) * size, scaling), Scaled((a / 8) * size, scaling)};
}

// A letter without a case of its own gets row 2, not 0.
int MarkRow(char letter) {
  switch (letter) {
    case '.': return 0;
    case 'C': case 'F': case 'T': return 1;
    case 'E': return 3;
    case 'B': return 4;
    case '+': return 5;
    case 'L': return 6;
    default: return 2;
  }
}
