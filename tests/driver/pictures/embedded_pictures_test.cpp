/*
 * Checks the embedded pictures at two levels: DecodeResourcePng returns a picture by name in its
 * own size, and LoadResourceBitmap resizes it to a requested size and the DPI scaling. The picture
 * tests pin down the cell layout, transparency and colours that drawing code has to rely on, such
 * as 40-pixel cells in the piece and mark strips. The two functions differ on an unknown name:
 * decoding gives null, while loading still gives a bitmap.
 */
#include "var/pictures/embedded_pictures.h"

#include <gtest/gtest.h>

#include <string>

#include "pixels.h"

namespace {

const DpiScaling k96{};

struct PictureShape {
  const char* name;
  int width;
  int height;
  bool alpha;
};

// Sizes are those before scaling. The piece sheet's 280 x 80 is 7 columns by 2 rows of 40-pixel
// cells, and the 480 of PNG_MOVES is 12 cells.
constexpr PictureShape kPictures[] = {
    {"PNG_BOARD", 320, 320, false},  {"PNG_DGT", 320, 320, false},
    {"PNG_PIECES", 280, 80, true},   {"PNG_TOMOVE", 80, 10, true},
    {"PNG_LETTERS", 320, 14, true},  {"PNG_NUMBERS", 14, 320, false},
    {"PNG_MOVES", 480, 40, true},    {"FPG_LEFT", 128, 128, true},
    {"FPG_RIGHT", 128, 128, true},   {"FPG_ROTATE", 128, 128, true},
    {"FPG_SWAP", 128, 128, true},    {"ICON", 48, 48, true},
};

// Right and bottom are exclusive, so neighbouring cells can be tested without sharing a pixel.
// Partly transparent pixels do not count.
bool HasOpaquePixel(cairo_surface_t* s, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (PixelAt(s, x, y).a == 255) return true;
  return false;
}

}  // namespace

TEST(EmbeddedPictures, EachHasItsSizeAndAlpha) {
  for (const PictureShape& shape : kPictures) {
    SCOPED_TRACE(shape.name);
    Bitmap picture = DecodeResourcePng(shape.name);
    // Has to stop the test on null, since the lines below read from the surface.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(Width(picture.get()), shape.width);
    EXPECT_EQ(Height(picture.get()), shape.height);
    EXPECT_EQ(cairo_image_surface_get_format(picture.get()),
              shape.alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24);
  }
}

TEST(EmbeddedPictures, UnknownNameIsNotFound) {
  EXPECT_EQ(DecodeResourcePng("PNG_NOTHING"), nullptr);
  EXPECT_EQ(DecodeResourcePng(""), nullptr);
  // A name is not treated as a path: a prefix in front of an existing name must not find that
  // picture.
  EXPECT_EQ(DecodeResourcePng("../PNG_BOARD"), nullptr);
}

TEST(EmbeddedPictures, ButtonPicturesAreClearAtTheKeyPixelAndDrawSomething) {
  for (const char* name : {"FPG_LEFT", "FPG_RIGHT", "FPG_ROTATE", "FPG_SWAP"}) {
    SCOPED_TRACE(name);
    Bitmap picture = DecodeResourcePng(name);
    EXPECT_EQ(PixelAt(picture.get(), 0, 0).a, 0);
    EXPECT_TRUE(HasOpaquePixel(picture.get(), 0, 0, 128, 128));
  }
}

TEST(EmbeddedPictures, ArrowsPointTheirWay) {
  // Above the point there is nothing; above the other end runs the shaft.
  Bitmap left = DecodeResourcePng("FPG_LEFT");
  Bitmap right = DecodeResourcePng("FPG_RIGHT");
  EXPECT_EQ(PixelAt(left.get(), 20, 50).a, 0);
  EXPECT_EQ(PixelAt(left.get(), 108, 50).a, 255);
  EXPECT_EQ(PixelAt(right.get(), 108, 50).a, 0);
  EXPECT_EQ(PixelAt(right.get(), 20, 50).a, 255);
}

TEST(EmbeddedPictures, BoardsHaveALightSquareTopLeft) {
  const struct {
    const char* name;
    Argb light, dark;
  } boards[] = {{"PNG_BOARD", {255, 240, 217, 181}, {255, 181, 136, 99}},
                {"PNG_DGT", {255, 220, 220, 220}, {255, 160, 160, 160}}};
  for (const auto& board : boards) {
    SCOPED_TRACE(board.name);
    Bitmap picture = DecodeResourcePng(board.name);
    for (int square = 0; square < 64; ++square) {
      const int x = square % 8 * 40, y = square / 8 * 40;
      // Column plus row decides the colour: square 9 is column 1, row 1, sum 2, so light; square 8
      // is column 0, row 1, sum 1, so dark.
      const Argb expected = (square % 8 + square / 8) % 2 == 0 ? board.light : board.dark;
      EXPECT_EQ(PixelAt(picture.get(), x, y), expected);
      // Testing the opposite corner as well shows that the square fills its 40 pixels exactly.
      EXPECT_EQ(PixelAt(picture.get(), x + 39, y + 39), expected);
    }
  }
}

TEST(EmbeddedPictures, MarkCellsHaveTheirExactColours) {
  // The order matters: board views pick a mark's colour by its position in this strip, so swapping
  // cells would recolour the marks.
  const Argb colours[12] = {{255, 183, 0, 0},     {255, 255, 0, 0},     {255, 243, 136, 171},
                            {255, 0, 128, 0},     {255, 0, 210, 0},     {255, 134, 240, 117},
                            {255, 0, 0, 160},     {255, 0, 0, 255},     {255, 129, 183, 211},
                            {255, 130, 72, 56},   {255, 255, 127, 39},  {255, 255, 217, 64}};
  Bitmap moves = LoadResourceBitmap("PNG_MOVES", 0, 0, k96);
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    const int left = 40 * k;
    // Clear outer ring.
    EXPECT_EQ(PixelAt(moves.get(), left, 0).a, 0);
    EXPECT_EQ(PixelAt(moves.get(), left + 39, 20).a, 0);
    EXPECT_EQ(PixelAt(moves.get(), left + 20, 39).a, 0);
    // Opaque ring of two pixels, exact.
    for (int d : {1, 2}) {
      EXPECT_EQ(PixelAt(moves.get(), left + d, 20), colours[k]);
      EXPECT_EQ(PixelAt(moves.get(), left + 20, d), colours[k]);
      // Counts from the far corner: d = 1 is pixel (38, 38) of the cell and d = 2 is (37, 37).
      EXPECT_EQ(PixelAt(moves.get(), left + 39 - d, 39 - d), colours[k]);
    }
    // Inside at half opacity; stored premultiplied, so a channel may read one off.
    for (const auto& [x, y] : {std::pair{3, 3}, {20, 20}, {36, 36}}) {
      const Argb inside = PixelAt(moves.get(), left + x, y);
      EXPECT_EQ(inside.a, 128);
      // For example, 72 at alpha 128 is stored as 72 x 128 / 255 = 36, and 36 x 255 / 128 = 71.7
      // can read back as 71.
      EXPECT_NEAR(inside.r, colours[k].r, 1);
      EXPECT_NEAR(inside.g, colours[k].g, 1);
      EXPECT_NEAR(inside.b, colours[k].b, 1);
    }
  }
}

TEST(EmbeddedPictures, EveryPieceCellHasOpaquePixelsInsideItsCell) {
  Bitmap pieces = DecodeResourcePng("PNG_PIECES");
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 7; ++column) {
      SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
      const int left = column * 40, top = row * 40;
      EXPECT_TRUE(HasOpaquePixel(pieces.get(), left, top, left + 40, top + 40));
      // A piece stays clear of its cell's corners, so neighbours never bleed into each other.
      if (column < 6) {
        // Column 6 is left out because it holds the selection frame, which runs along the very
        // edge of its cell.
        EXPECT_EQ(PixelAt(pieces.get(), left, top).a, 0);
      }
    }
}

TEST(EmbeddedPictures, WhitePiecesAreLightAndBlackPiecesDark) {
  Bitmap pieces = DecodeResourcePng("PNG_PIECES");
  for (int column = 0; column < 6; ++column) {
    SCOPED_TRACE(column);
    int white_light = 0, white_dark = 0, black_light = 0, black_dark = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        // White and black pieces of one kind share a column, white in the upper row and black 40
        // pixels below.
        const Argb w = PixelAt(pieces.get(), column * 40 + x, y);
        const Argb b = PixelAt(pieces.get(), column * 40 + x, 40 + y);
        // Blended edge pixels are skipped, so the counts compare solid body and outline. Red alone
        // serves as the measure of brightness.
        if (w.a == 255) (w.r > 200 ? white_light : white_dark)++;
        if (b.a == 255) (b.r > 200 ? black_light : black_dark)++;
      }
    EXPECT_GT(white_light, white_dark / 4);  // a white body inside a black outline
    EXPECT_GT(white_dark, 0);
    // Strictly more than four to one: with 10 light pixels, at least 41 dark ones are needed.
    EXPECT_GT(black_dark, 4 * black_light);
  }
}

TEST(EmbeddedPictures, SelectionFrameIsRedThreePixelsWideAndClearInside) {
  Bitmap pieces = DecodeResourcePng("PNG_PIECES");
  const Argb red{255, 255, 0, 0};
  for (int row = 0; row < 2; ++row) {
    const int top = row * 40;
    for (int d = 0; d < 3; ++d) {
      // The frame's cell starts at 6 x 40 = 240, so d runs over 240 to 242 on the left and 279
      // down to 277 on the right. Pixel 243 is the first that must be clear.
      EXPECT_EQ(PixelAt(pieces.get(), 240 + d, top + 20), red);
      EXPECT_EQ(PixelAt(pieces.get(), 279 - d, top + 20), red);
      EXPECT_EQ(PixelAt(pieces.get(), 260, top + d), red);
      EXPECT_EQ(PixelAt(pieces.get(), 260, top + 39 - d), red);
    }
    EXPECT_EQ(PixelAt(pieces.get(), 243, top + 20).a, 0);
    EXPECT_EQ(PixelAt(pieces.get(), 250, top + 10).a, 0);
  }
  EXPECT_EQ(PixelAt(pieces.get(), 260, 20).a, 0);       // the frame: clear in the middle
  EXPECT_EQ(PixelAt(pieces.get(), 260, 60), red);       // the second row: with a red dot
}

TEST(EmbeddedPictures, TurnedBoardLabelsAndSideMarkers) {
  Bitmap numbers = DecodeResourcePng("PNG_NUMBERS");
  // The number strip has no alpha channel, so its digits are found below as dark pixels on white,
  // while the letters are found by opacity.
  EXPECT_EQ(PixelAt(numbers.get(), 0, 0), (Argb{255, 255, 255, 255}));
  Bitmap letters = DecodeResourcePng("PNG_LETTERS");
  EXPECT_EQ(PixelAt(letters.get(), 0, 0).a, 0);
  for (int cell = 0; cell < 8; ++cell) {
    SCOPED_TRACE(cell);
    EXPECT_TRUE(HasOpaquePixel(letters.get(), cell * 40, 0, cell * 40 + 40, 14));
    bool dark = false;
    // The number cells are stacked downwards, 14 wide and 40 high, whereas the letter cells lie
    // side by side.
    for (int y = cell * 40; y < cell * 40 + 40; ++y)
      for (int x = 0; x < 14; ++x) dark = dark || PixelAt(numbers.get(), x, y).r < 128;
    EXPECT_TRUE(dark);
  }
  Bitmap to_move = DecodeResourcePng("PNG_TOMOVE");
  // The strip holds two 40-pixel halves, light then dark, sampled at their middles 20 and 60.
  EXPECT_GT(PixelAt(to_move.get(), 20, 5).r, 200);
  EXPECT_LT(PixelAt(to_move.get(), 60, 5).r, 80);
}

TEST(LoadResourceBitmap, SizesAreTheOwnOrTheRequestedScaled) {
  const struct {
    const char* name;
    int width, height;
    double dpi;
    int expected_width, expected_height;
  } cases[] = {
      {"PNG_PIECES", 0, 0, 96, 280, 80},     {"PNG_PIECES", 210, 60, 96, 210, 60},
      {"PNG_PIECES", 0, 0, 120, 350, 100},   {"PNG_PIECES", 210, 60, 120, 262, 75},
      {"PNG_PIECES", 0, 0, 110, 321, 92},    {"PNG_TOMOVE", 0, 0, 144, 120, 15},
      {"PNG_BOARD", 240, 240, 110, 275, 275}, {"PNG_MOVES", 0, 60, 96, 480, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.dpi));
    Bitmap bitmap = LoadResourceBitmap(c.name, c.width, c.height, ScalingForDpi(c.dpi));
    EXPECT_EQ(Width(bitmap.get()), c.expected_width);
    EXPECT_EQ(Height(bitmap.get()), c.expected_height);
  }
}

TEST(LoadResourceBitmap, OwnSizeAt96DpiKeepsEveryPixel) {
  Bitmap decoded = DecodeResourcePng("PNG_PIECES");
  // Neither resizing nor scaling applies here, so any difference would mean that loading alters
  // pixels.
  Bitmap loaded = LoadResourceBitmap("PNG_PIECES", 0, 0, k96);
  EXPECT_EQ(DifferingPixels(decoded.get(), loaded.get(), 0, 0, 280, 80), 0);
}

TEST(LoadResourceBitmap, ResampledPiecesStayOpaque) {
  Bitmap small = LoadResourceBitmap("PNG_PIECES", 210, 60, k96);
  int opaque = 0;
  // At 210 x 60 a cell measures 210 / 7 = 30 pixels, so this loop covers the first piece alone.
  for (int x = 0; x < 30; ++x)
    for (int y = 0; y < 30; ++y) opaque += PixelAt(small.get(), x, y).a == 255;
  EXPECT_GT(opaque, 100);  // the small king is a solid shape, not a faded blur
}

TEST(LoadResourceBitmap, MissingPictureGivesAClearBitmapOfTheRequestedSize) {
  // The requested size is scaled even without a picture: 40 x 120 / 96 = 50 and 20 x 120 / 96 =
  // 25.
  Bitmap bitmap = LoadResourceBitmap("PNG_NOTHING", 40, 20, ScalingForDpi(120));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(Width(bitmap.get()), 50);
  EXPECT_EQ(Height(bitmap.get()), 25);
  EXPECT_EQ(PixelAt(bitmap.get(), 10, 10).a, 0);
  // With neither a picture nor a requested size there is no measure to go by, yet the caller still
  // gets a bitmap instead of null.
  EXPECT_NE(LoadResourceBitmap("PNG_NOTHING", 0, 0, k96), nullptr);
}
