// Where things lie in the drawn boards: piece sprites, mark cells and the screen squares of
// board-text positions, in scaled pixels.
#pragma once

#include <array>
#include <vector>

#include "var/scale.h"

struct SpriteRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool operator==(const SpriteRect&) const = default;
};

struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// The cells of a sheet of pictures (piece sprite, mark cells, side markers) in scaled pixels:
// the left edge of every column and the top of every row, each list closed by the sheet's
// width or height. A sheet is resampled cell by cell on its grid, so that no pixel of one cell
// reaches another.
struct CellGrid {
  std::vector<int> columns;
  std::vector<int> rows;

  int width() const { return columns.empty() ? 0 : columns.back(); }
  int height() const { return rows.empty() ? 0 : rows.back(); }
};

// `columns` x `rows` cells of cell_width x cell_height pixels at 96 dots per inch.
CellGrid SheetGrid(int columns, int rows, int cell_width, int cell_height, const DpiScaling& scaling);

// The grid of the piece sprite of square size `size` (40 or 30): 7 columns, 2 rows, with the
// edges PieceSpriteRect starts its cells at, so that every sprite cell lies inside its grid cell.
CellGrid PieceSpriteGrid(int size, const DpiScaling& scaling);

// Cell of `piece` in the piece sprite of square size `size` (40 or 30): "KQBNRP." in the white
// row, "kqbnrp?" in the black row ('.' is the selection frame); any other character is empty.
SpriteRect PieceSpriteRect(char piece, int size, const DpiScaling& scaling);

// The top of mark cell `colour` (0 to 11) of the mark picture, `height` pixels at 96 dots per
// inch tall and `size` wide; an unknown colour gives an empty rectangle.
SpriteRect MarkCellRect(int colour, int size, int height, const DpiScaling& scaling);

// Screen square (1 top-left to 64 bottom-right) that shows board-text position `n` (1 to 64).
int ScreenSquare(int n, bool flipped);

// Top-left corner of the screen square showing board-text position `n`.
PixelPoint SquareOrigin(int n, bool flipped, int size, const DpiScaling& scaling);

// Row of the mark colour table (1 move, 2 pieces, 3 error, 4 takeback, 5 check, 6 possible
// move) for a mark letter; 0 for '.', no mark.
int MarkRow(char letter);

inline constexpr int kMarkColourCount = 12;

// The mark colour index (0 to 11) of each row 1 to 6, at position row - 1.
using MarkColours = std::array<int, 6>;
