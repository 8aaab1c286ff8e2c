/*
 * Drives board views with board texts and mark texts and judges the result by the pixels they
 * leave. Two proofs recur: a magenta pixel painted into a view's picture survives where nothing is
 * redrawn, and a pixel count against the empty board or a newly built view shows what was drawn.
 * The board bitmaps are shared state outside the views, so the fixture creates them before each
 * test body and releases them afterwards. Views are fed texts in board order, while the text they
 * report back follows the screen, which matters once a view is turned.
 */
#include "var/pictures/board_view.h"

#include <gtest/gtest.h>

#include <string>

#include "pixels.h"
#include "var/pictures/board_bitmaps.h"
#include "var/pictures/picture_set.h"

namespace {

const DpiScaling k96{};
const std::string kStart = "rnbqkbnrpppppppp................................PPPPPPPPRNBQKBNR";
const std::string kEmpty(64, '.');
// The values are zero-based cells of the PNG_MOVES strip: 4 is the green {0, 210, 0} expected for
// C, F and T, and 10 the orange expected for M and P.
const MarkColours kDefaultColours = {4, 10, 1, 6, 2, 11};

// Squares count from 1, so n = 53 changes index 52. One character replaces another, which keeps
// the length at 64; n = 0 would make replace throw.
std::string With(std::string text, int n, char piece) {
  text.replace(n - 1, 1, 1, piece);
  return text;
}

// The source operator overwrites the pixel instead of blending, and the rectangle lies on whole
// pixels, so IsSentinel can compare for exact magenta.
void PaintPixel(cairo_surface_t* surface, int x, int y) {
  cairo_t* cr = cairo_create(surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, 1, 0, 1);
  cairo_rectangle(cr, x, y, 1, 1);
  cairo_fill(cr);
  cairo_destroy(cr);
}

bool IsSentinel(cairo_surface_t* surface, int x, int y) {
  return PixelAt(surface, x, y) == Argb{255, 255, 0, 255};
}

// Left and top of screen square k (1 top-left to 64) of an unscaled view.
int Left(int k, int size = 40) { return (k - 1) % 8 * size; }
// Square 37 gives 36 % 8 = 4 and 36 / 8 = 4, so its corner is at (160, 160) with 40-pixel squares.
int Top(int k, int size = 40) { return (k - 1) / 8 * size; }

// Pixels of screen square k that differ from the view's empty board.
int ChangedPixels(const TFormBoard& view, int k) {
  // SquareSize stays at the unscaled 40 or 30 whatever the DPI, so this area is right at 96 DPI
  // only.
  const int size = view.SquareSize();
  return DifferingPixels(view.Picture(), view.Background(), Left(k, size), Top(k, size),
                         Left(k, size) + size, Top(k, size) + size);
}

class BoardViewTest : public ::testing::Test {
 protected:
  // view_ is a member, so it is constructed before this runs; its constructor cannot count on the
  // bitmaps made here.
  void SetUp() override { CreateBoardBitmaps(k96); }
  void TearDown() override {
    ReleasePictures();
  }

  // The picture a fresh view shows for `text`, to compare another view's picture with.
  static int DifferenceFromFresh(const TFormBoard& view, const std::string& text) {
    TFormBoard fresh("PNG_DGT", 40, 320, 320, k96);
    // The orientation has to be set before the text, because SetBoardText places the characters by
    // the orientation in force at that moment.
    fresh.SetFlipped(view.Flipped());
    fresh.SetBoardText(text);
    return DifferingPixels(view.Picture(), fresh.Picture(), 0, 0, 320, 320);
  }

  TFormBoard view_{"PNG_DGT", 40, 320, 320, k96};
};

}  // namespace

TEST_F(BoardViewTest, ThreeViewsWithTheirBackgroundsAndSizes) {
  const struct {
    double dpi;
    // Expected sides are rounded: at 110 DPI, 320 x 110 / 96 = 366.7 gives 367, and 240 x 110 / 96
    // gives exactly 275.
    int large, small;
  } cases[] = {{96, 320, 240}, {120, 400, 300}, {110, 367, 275}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    // Called on top of the bitmaps from SetUp and of the previous pass without a release between,
    // so it has to cope with pictures that already exist.
    CreatePictures(ScalingForDpi(c.dpi));
    ASSERT_TRUE(PicturesCreated());
    for (const TFormBoard* view : {PositionView.get(), EBoardView.get()}) {
      EXPECT_EQ(view->SquareSize(), 40);
      EXPECT_EQ(Width(view->Picture()), c.large);
      EXPECT_EQ(Height(view->Picture()), c.large);
      EXPECT_EQ(Width(view->Background()), c.large);
    }
    EXPECT_EQ(SetupView->SquareSize(), 30);
    EXPECT_EQ(Width(SetupView->Picture()), c.small);
    EXPECT_EQ(Height(SetupView->Background()), c.small);
    // A fresh view shows its empty board: wood for Position and Setup, grey for the e-board.
    EXPECT_EQ(DifferingPixels(PositionView->Picture(), PositionView->Background(), 0, 0,
                              c.large, c.large), 0);
    EXPECT_EQ(PixelAt(PositionView->Picture(), 5, 5), (Argb{255, 240, 217, 181}));
    EXPECT_EQ(PixelAt(EBoardView->Picture(), 5, 5), (Argb{255, 220, 220, 220}));
    EXPECT_EQ(PositionView->BoardText(), kEmpty);
    EXPECT_EQ(EBoardView->MarkText(), kEmpty);
    EXPECT_FALSE(SetupView->Flipped());
  }
  ReleasePictures();
  EXPECT_FALSE(PicturesCreated());
  EXPECT_EQ(PiecesBmp, nullptr);
}

TEST_F(BoardViewTest, ScaledSetupBoardIsTheFineResampledWood) {
  CreatePictures(ScalingForDpi(120));
  // Centres are sampled because the border at 37.5 falls inside a pixel, where resampling may mix
  // both colours.
  const int light_centre = 19, dark_centre = 56;  // 37.5-pixel squares
  EXPECT_EQ(PixelAt(SetupView->Picture(), light_centre, light_centre),
            (Argb{255, 240, 217, 181}));
  EXPECT_EQ(PixelAt(SetupView->Picture(), dark_centre, light_centre), (Argb{255, 181, 136, 99}));
}

TEST_F(BoardViewTest, TextOfAnotherLengthChangesNothing) {
  view_.SetBoardText(kStart);
  // The painted pixel reveals even a redraw that would produce the same picture. The rejected
  // lengths are 0, 63, 65 and 128.
  PaintPixel(view_.Picture(), 100, 100);
  for (const std::string& text : {std::string(), kStart.substr(1), kStart + ".", kEmpty + kEmpty}) {
    view_.SetBoardText(text);
    EXPECT_EQ(view_.BoardText(), kStart);
    EXPECT_TRUE(IsSentinel(view_.Picture(), 100, 100));
  }
}

TEST_F(BoardViewTest, OnlySquaresWhoseContentChangesAreRedrawn) {
  view_.SetBoardText(kStart);
  for (int k = 1; k <= 64; ++k) PaintPixel(view_.Picture(), Left(k) + 1, Top(k) + 1);

  view_.SetBoardText(kStart);  // the text already shown draws nothing
  for (int k = 1; k <= 64; ++k) EXPECT_TRUE(IsSentinel(view_.Picture(), Left(k) + 1, Top(k) + 1));

  // e2 is column 5 of row 7, so 6 x 8 + 5 = 53; e4 lies two rows higher, at 53 - 16 = 37.
  const std::string e4 = With(With(kStart, 53, '.'), 37, 'P');  // e2-e4
  view_.SetBoardText(e4);
  EXPECT_EQ(view_.BoardText(), e4);
  for (int k = 1; k <= 64; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(IsSentinel(view_.Picture(), Left(k) + 1, Top(k) + 1), k != 53 && k != 37);
  }
  // A vacated square must match the background completely, which also proves that its magenta
  // pixel is gone.
  EXPECT_EQ(ChangedPixels(view_, 53), 0);
  EXPECT_GT(ChangedPixels(view_, 37), 0);
}

TEST_F(BoardViewTest, TurnedViewShowsTheTextBackwards) {
  const std::string text = With(With(kEmpty, 1, 'k'), 64, '.');  // only a8 taken
  view_.SetFlipped(true);
  EXPECT_EQ(view_.BoardText(), kEmpty);  // turning alone draws nothing
  view_.SetBoardText(text);
  // BoardText is held in screen order: on a turned view, index i shows character 63 - i of the
  // given text.
  EXPECT_EQ(view_.BoardText()[63], 'k');
  EXPECT_GT(ChangedPixels(view_, 64), 0);  // bottom-right
  EXPECT_EQ(ChangedPixels(view_, 1), 0);

  // Turning back redraws exactly the two squares whose content changes.
  for (int k = 1; k <= 64; ++k) PaintPixel(view_.Picture(), Left(k) + 1, Top(k) + 1);
  // Turning leaves the held text in its old screen order. The next SetBoardText compares against
  // that, finds 'k' at 64 where '.' is wanted and the reverse at 1, and redraws those two.
  view_.SetFlipped(false);
  view_.SetBoardText(text);
  EXPECT_EQ(view_.BoardText(), text);
  for (int k = 1; k <= 64; ++k)
    EXPECT_EQ(IsSentinel(view_.Picture(), Left(k) + 1, Top(k) + 1), k != 1 && k != 64) << k;
}

TEST_F(BoardViewTest, MarkLettersTakeTheColourOfTheirRow) {
  const struct {
    char letter;
    Argb ring;
  } cases[] = {
      {'C', {255, 0, 210, 0}},     {'F', {255, 0, 210, 0}},      {'T', {255, 0, 210, 0}},
      {'M', {255, 255, 127, 39}},  {'P', {255, 255, 127, 39}},   {'E', {255, 255, 0, 0}},
      {'B', {255, 0, 0, 160}},     {'+', {255, 243, 136, 171}},  {'L', {255, 255, 217, 64}},
  };
  const std::string text = With(kEmpty, 10, 'n');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter);
    // A new view for each letter keeps the previous mark from influencing the result.
    TFormBoard view("PNG_DGT", 40, 320, 320, k96);
    view.SetBoardText(text);
    view.DrawMarks(With(kEmpty, 10, c.letter), kDefaultColours);
    EXPECT_EQ(view.MarkText()[9], c.letter);
    // The outermost pixel of a mark cell is clear, so the background shows at x = 40; the opaque
    // ring starts one pixel further in.
    EXPECT_EQ(PixelAt(view.Picture(), Left(10), Top(10) + 20), PixelAt(view.Background(), 40, 60));
    EXPECT_EQ(PixelAt(view.Picture(), Left(10) + 1, Top(10) + 20), c.ring);
    EXPECT_EQ(PixelAt(view.Picture(), Left(10) + 38, Top(10) + 2), c.ring);
  }
}

TEST_F(BoardViewTest, MarkedSquareShowsItsPieceOverTheMark) {
  MarkColours colours = kDefaultColours;
  colours[5] = 11;  // possible moves in yellow
  view_.SetBoardText(With(kEmpty, 20, 'Q'));
  // Same mark without a piece, so the pixels that differ between the two views belong to the
  // queen.
  TFormBoard empty_marked("PNG_DGT", 40, 320, 320, k96);
  const std::string marks = With(kEmpty, 20, 'L');
  view_.DrawMarks(marks, colours);
  empty_marked.DrawMarks(marks, colours);
  EXPECT_EQ(PixelAt(view_.Picture(), Left(20) + 2, Top(20) + 2), (Argb{255, 255, 217, 64}));
  const int piece_pixels = DifferingPixels(view_.Picture(), empty_marked.Picture(), Left(20),
                                           Top(20), Left(20) + 40, Top(20) + 40);
  EXPECT_GT(piece_pixels, 200);
}

TEST_F(BoardViewTest, MarksFollowTheTurnedView) {
  view_.SetFlipped(true);
  view_.SetBoardText(kStart);
  view_.DrawMarks(With(kEmpty, 1, 'E'), kDefaultColours);  // a8 of the text
  EXPECT_EQ(view_.MarkText()[63], 'E');
  EXPECT_EQ(PixelAt(view_.Picture(), Left(64) + 1, Top(64) + 20), (Argb{255, 255, 0, 0}));
  EXPECT_NE(PixelAt(view_.Picture(), Left(1) + 1, Top(1) + 20), (Argb{255, 255, 0, 0}));
}

TEST_F(BoardViewTest, MarksThatDisappearLeaveThePieceAsBefore) {
  view_.SetBoardText(kStart);
  std::string marks = With(With(kEmpty, 53, 'F'), 37, 'T');
  view_.DrawMarks(marks, kDefaultColours);
  PaintPixel(view_.Picture(), Left(1) + 1, Top(1) + 1);  // unmarked squares stay untouched
  view_.DrawMarks(kEmpty, kDefaultColours);
  EXPECT_EQ(view_.MarkText(), kEmpty);
  EXPECT_TRUE(IsSentinel(view_.Picture(), Left(1) + 1, Top(1) + 1));
  // The magenta pixel would count as a difference from a fresh view. Emptying a8 and filling it
  // again forces square 1 to be redrawn and wipes it out.
  PaintPixel(view_.Picture(), Left(1) + 1, Top(1) + 1);
  view_.SetBoardText(With(kStart, 1, '.'));
  view_.SetBoardText(kStart);
  EXPECT_EQ(DifferenceFromFresh(view_, kStart), 0);
}

TEST_F(BoardViewTest, ClearMarksKeepingPieces) {
  view_.SetBoardText(kStart);
  // One mark lies on a knight (2) and the other on an empty square (40), so both kinds of square
  // get cleared.
  view_.DrawMarks(With(With(kEmpty, 2, 'P'), 40, 'L'), kDefaultColours);
  view_.ClearMarks(true);
  EXPECT_EQ(view_.MarkText(), kEmpty);
  EXPECT_EQ(view_.BoardText(), kStart);
  EXPECT_EQ(DifferenceFromFresh(view_, kStart), 0);
}

TEST_F(BoardViewTest, ClearMarksWithoutPiecesEmptiesTheMarkedSquaresUntilTheNextText) {
  view_.SetBoardText(kStart);
  view_.DrawMarks(With(With(kEmpty, 2, 'P'), 40, 'L'), kDefaultColours);
  view_.ClearMarks(false);
  EXPECT_EQ(view_.MarkText(), kEmpty);
  // The piece leaves the held text along with the picture. If the text still named it, the next
  // SetBoardText would see no change and leave the square empty.
  EXPECT_EQ(view_.BoardText(), With(kStart, 2, '.'));
  EXPECT_EQ(ChangedPixels(view_, 2), 0);
  EXPECT_EQ(ChangedPixels(view_, 40), 0);
  view_.SetBoardText(kStart);
  EXPECT_EQ(DifferenceFromFresh(view_, kStart), 0);
}

TEST_F(BoardViewTest, MarksOfAnotherLengthOrOnTheSmallBoardDrawNothing) {
  view_.DrawMarks(std::string(63, 'E'), kDefaultColours);
  view_.DrawMarks(std::string(65, 'E'), kDefaultColours);
  EXPECT_EQ(view_.MarkText(), kEmpty);
  EXPECT_EQ(DifferenceFromFresh(view_, kEmpty), 0);

  TFormBoard setup("PNG_BOARD", 30, 240, 240, k96);
  // The length is right here, so it is the 30-pixel board itself that refuses the marks.
  setup.DrawMarks(std::string(64, 'E'), kDefaultColours);
  EXPECT_EQ(setup.MarkText(), kEmpty);
  EXPECT_EQ(DifferingPixels(setup.Picture(), setup.Background(), 0, 0, 240, 240), 0);
}

TEST_F(BoardViewTest, SmallBoardDrawsThirtyPixelPieces) {
  TFormBoard setup("PNG_BOARD", 30, 240, 240, k96);
  setup.SetBoardText(With(kEmpty, 64, 'K'));
  EXPECT_GT(ChangedPixels(setup, 64), 100);
  // Squares 63 and 56 are the left and upper neighbours of 64; a piece drawn too large or
  // misplaced would spill into them.
  EXPECT_EQ(ChangedPixels(setup, 63), 0);
  EXPECT_EQ(ChangedPixels(setup, 56), 0);
}

TEST_F(BoardViewTest, UnknownPieceLetterShowsAnEmptySquare) {
  view_.SetBoardText(With(kEmpty, 28, 'x'));
  // The letter is kept in the text although nothing is drawn for it.
  EXPECT_EQ(view_.BoardText()[27], 'x');
  EXPECT_EQ(ChangedPixels(view_, 28), 0);
}

TEST_F(BoardViewTest, ScaledViewDrawsAtTheScaledSquares) {
  // SetUp made the bitmaps for 96 DPI; they have to be replaced by ones matching the view's
  // scaling.
  FreeBoardBitmaps();
  const DpiScaling scaling = ScalingForDpi(110);
  CreateBoardBitmaps(scaling);
  TFormBoard view("PNG_DGT", 40, 320, 320, scaling);
  EXPECT_EQ(Width(view.Picture()), 367);
  // The last square runs from round(280 x 110 / 96) = 321 to the picture's edge.
  view.SetBoardText(With(kEmpty, 64, 'K'));
  view.DrawMarks(With(kEmpty, 64, 'E'), kDefaultColours);
  // The square is 367 - 321 = 46 pixels wide, so 344 is its middle and 323 lies two pixels in, on
  // the ring. Resampling may shift the colour slightly, hence limits instead of an exact red.
  const Argb ring = PixelAt(view.Picture(), 323, 344);
  EXPECT_EQ(ring.a, 255);
  EXPECT_GT(ring.r, 200);
  EXPECT_LT(ring.g + ring.b, 100);
  EXPECT_NE(PixelAt(view.Picture(), 344, 344), PixelAt(view.Background(), 344, 344));
  // Together these two areas cover the whole picture except the corner from (320, 320), so nothing
  // may be drawn outside the last square.
  EXPECT_EQ(DifferingPixels(view.Picture(), view.Background(), 0, 0, 367, 320), 0);
  EXPECT_EQ(DifferingPixels(view.Picture(), view.Background(), 0, 0, 320, 367), 0);
}
