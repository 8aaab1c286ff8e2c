// The sheets of cells (piece sprites, mark cells, side markers) at the screen's scale: each cell
// resampled on its own, so that no pixel of a neighbour reaches a drawn piece.
#include <gtest/gtest.h>

#include <string>

#include "pixels.h"
#include "var/pictures/board_bitmaps.h"
#include "var/pictures/embedded_pictures.h"
#include "var/view_layout.h"

namespace {

constexpr double kDpis[] = {96, 110, 120, 144, 168, 192};
constexpr const char* kPieces = "KQBNRPkqbnrp";

// The piece sprite with every cell of the given parity ((column + row) % 2) painted magenta.
Bitmap WithCellsPainted(cairo_surface_t* pieces, int parity) {
  Bitmap sheet = CreateBitmap(Width(pieces), Height(pieces));
  PutPart(sheet.get(), 0, 0, pieces, {0, 0, Width(pieces), Height(pieces)}, PutMode::Replace);
  cairo_t* cr = cairo_create(sheet.get());
  cairo_set_source_rgb(cr, 1, 0, 1);
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 7; ++column)
      if ((column + row) % 2 == parity) cairo_rectangle(cr, column * 40, row * 40, 40, 40);
  cairo_fill(cr);
  cairo_destroy(cr);
  return sheet;
}

int CellParity(char piece) {
  const std::string white = "KQBNRP.", black = "kqbnrp?";
  const auto column = white.find(piece);
  return column != std::string::npos ? static_cast<int>(column) % 2
                                     : (static_cast<int>(black.find(piece)) + 1) % 2;
}

}  // namespace

TEST(SheetCells, NoNeighbourReachesAPieceCellAtAnyScale) {
  Bitmap pieces = DecodeResourcePng("PNG_PIECES");
  ASSERT_NE(pieces, nullptr);
  for (double dpi : kDpis) {
    const DpiScaling scaling = ScalingForDpi(dpi);
    for (int size : {40, 30}) {
      SCOPED_TRACE(std::to_string(dpi) + " dpi, " + std::to_string(size) + "-pixel squares");
      const CellGrid grid = PieceSpriteGrid(size, scaling);
      Bitmap plain = FineResampleCells(pieces.get(), grid);
      EXPECT_EQ(Width(plain.get()), Scaled(7 * size, scaling));
      EXPECT_EQ(Height(plain.get()), Scaled(2 * size, scaling));
      // Whatever the neighbours hold, every cell that PieceSpriteRect takes stays as it was.
      for (int painted = 0; painted < 2; ++painted) {
        Bitmap neighbours = FineResampleCells(WithCellsPainted(pieces.get(), painted).get(), grid);
        for (char piece : std::string(kPieces) + ".?") {
          if (CellParity(piece) == painted) continue;
          const SpriteRect cell = PieceSpriteRect(piece, size, scaling);
          EXPECT_EQ(DifferingPixels(plain.get(), neighbours.get(), cell.left, cell.top,
                                    cell.right, cell.bottom), 0) << piece;
        }
      }
    }
  }
}

// The red selection frame stands beside the pawns: none of its red reaches a piece.
TEST(SheetCells, PieceCellsOfTheSpritesHoldNoRed) {
  for (double dpi : kDpis) {
    const DpiScaling scaling = ScalingForDpi(dpi);
    CreateBoardBitmaps(scaling);
    for (int size : {40, 30}) {
      SCOPED_TRACE(std::to_string(dpi) + " dpi, " + std::to_string(size) + "-pixel squares");
      cairo_surface_t* sprite = size == 40 ? PiecesBmp.get() : PiecesSmallBmp.get();
      EXPECT_EQ(Width(sprite), Scaled(7 * size, scaling));
      for (char piece : std::string(kPieces)) {
        const SpriteRect cell = PieceSpriteRect(piece, size, scaling);
        int tinted = 0;
        for (int y = cell.top; y < cell.bottom; ++y)
          for (int x = cell.left; x < cell.right; ++x) {
            const Argb p = PixelAt(sprite, x, y);
            if (p.a > 0 && (std::abs(p.r - p.g) > 2 || std::abs(p.r - p.b) > 2)) ++tinted;
          }
        EXPECT_EQ(tinted, 0) << piece;  // the pieces are black, white and grey
      }
    }
    FreeBoardBitmaps();
  }
}

// The mark cells and the two side markers: each cell of the scaled sheet is its own picture
// resampled alone, whatever lies beside it.
TEST(SheetCells, MarkCellsAndSideMarkersAreResampledAlone) {
  const struct {
    const char* name;
    const Bitmap* sheet;
    int cells, cell_width, cell_height;
  } sheets[] = {{"PNG_MOVES", &MovesBmp, 12, 40, 40}, {"PNG_TOMOVE", &ToMoveBmp, 2, 40, 10}};
  for (double dpi : kDpis) {
    const DpiScaling scaling = ScalingForDpi(dpi);
    CreateBoardBitmaps(scaling);
    for (const auto& sheet : sheets) {
      SCOPED_TRACE(std::string(sheet.name) + " at " + std::to_string(dpi) + " dpi");
      Bitmap source = DecodeResourcePng(sheet.name);
      for (int k = 0; k < sheet.cells; ++k) {
        const int left = Scaled(k * sheet.cell_width, scaling);
        const int right = Scaled((k + 1) * sheet.cell_width, scaling);
        const int height = Scaled(sheet.cell_height, scaling);
        Bitmap alone = CreateBitmap(sheet.cell_width, sheet.cell_height);
        PutPart(alone.get(), 0, 0, source.get(),
                {k * sheet.cell_width, 0, (k + 1) * sheet.cell_width, sheet.cell_height},
                PutMode::Replace);
        Bitmap expected = CreateBitmap(right, height);
        PutPart(expected.get(), left, 0, FineResample(alone.get(), right - left, height).get(),
                {0, 0, right - left, height}, PutMode::Replace);
        EXPECT_EQ(DifferingPixels(sheet.sheet->get(), expected.get(), left, 0, right, height), 0) << k;
      }
    }
    FreeBoardBitmaps();
  }
}
