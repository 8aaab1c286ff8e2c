/*
 * Keeps each board as a finished picture next to two 64-letter records of what it shows, and
 * repaints squares by comparing new text with those records. The records are in screen order while
 * callers pass board order, so each update maps its square through ScreenSquare. Drawing a square
 * takes two steps: SquareOrigin sets the pixel position, then DrawSquare or DrawMarker paints
 * there. Pieces and marks come from the shared board bitmaps, which must exist before the first
 * update.
 */
#include "var/pictures/board_view.h"

#include "var/pictures/board_bitmaps.h"
#include "var/pictures/embedded_pictures.h"

// Never destroyed: the host's thread may still draw a page while another thread exits.
std::unique_ptr<TFormBoard>& PositionView = *new std::unique_ptr<TFormBoard>;
std::unique_ptr<TFormBoard>& EBoardView = *new std::unique_ptr<TFormBoard>;
std::unique_ptr<TFormBoard>& SetupView = *new std::unique_ptr<TFormBoard>;

namespace {

constexpr int kSquares = 64;
constexpr int kMarkedSquareSize = 40;

}  // namespace

TFormBoard::TFormBoard(std::string_view resource, int square_size, int width, int height,
                       const DpiScaling& scaling)
    : square_size_(square_size),
      board_text_(kSquares, '.'),
      mark_text_(kSquares, '.'),
      scaling_(scaling) {
  // A 40-pixel board uses the background at its own size, scaled for the screen. A smaller one is
  // stretched at 96 dots per inch and finely resampled straight to its scaled size at other
  // resolutions.
  if (square_size == 40) {
    background_ = LoadResourceBitmap(resource, 0, 0, scaling);
  } else if (scaling.is_96_dpi) {
    background_ = Stretch(LoadResourceBitmap(resource, 0, 0, scaling).get(), width, height);
  } else {
    background_ = LoadResourceBitmap(resource, width, height, scaling);
  }
  // The picture has the background's size and starts as its copy, which matches the all-empty
  // records and lets DrawSquare restore a square from the same coordinates.
  picture_ = CreateBitmap(BitmapWidth(background_.get()), BitmapHeight(background_.get()),
                          cairo_image_surface_get_format(background_.get()));
  PutPart(picture_.get(), 0, 0, background_.get(),
          {0, 0, BitmapWidth(background_.get()), BitmapHeight(background_.get())},
          PutMode::Replace);
}

void TFormBoard::SetFlipped(bool flipped) {
  // Nothing is redrawn here. The records keep describing the screen as it is, so the next
  // SetBoardText finds the squares that differ in the new orientation.
  flipped_ = flipped;
}

void TFormBoard::SetBoardText(std::string_view text) {
  if (text.size() != kSquares) return;
  for (int n = 1; n <= kSquares; ++n) {
    char& shown = board_text_[ScreenSquare(n, flipped_) - 1];
    const char piece = text[n - 1];
    if (shown == piece) continue;
    SquareOrigin(n);
    // This paints over any mark on the square while mark_text_ keeps its letter. DrawMarks, called
    // afterwards, draws the mark again.
    DrawSquare(piece);
    shown = piece;
  }
}

void TFormBoard::ClearMarks(bool keep_pieces) {
  for (int n = 1; n <= kSquares; ++n) {
    const int k = ScreenSquare(n, flipped_) - 1;
    if (mark_text_[k] == '.') continue;
    SquareOrigin(n);
    if (keep_pieces) {
      DrawSquare(board_text_[k]);
    } else {
      DrawSquare('.');
      // The record must follow the picture: were the old piece left in it, SetBoardText would find
      // no difference and the square would stay empty.
      board_text_[k] = '.';
    }
    mark_text_[k] = '.';
  }
}

void TFormBoard::DrawMarks(std::string_view scan_marks, const MarkColours& colours) {
  if (scan_marks.size() != kSquares || square_size_ != kMarkedSquareSize) return;
  for (int n = 1; n <= kSquares; ++n) {
    const int k = ScreenSquare(n, flipped_) - 1;
    const char mark = scan_marks[n - 1];
    // Only squares without a mark both before and now are skipped. An unchanged mark is drawn
    // again, since its colour or the piece on it may have changed.
    if (mark == '.' && mark_text_[k] == '.') continue;
    SquareOrigin(n);
    if (mark == '.') {
      DrawSquare(board_text_[k]);
    } else {
      DrawMarker(MarkRow(mark), board_text_[k], colours);
    }
    mark_text_[k] = mark;
  }
}

// Stores where the next DrawSquare, DrawPiece or DrawMarker paints, so it has to run before them
// for each square.
void TFormBoard::SquareOrigin(int n) {
  const PixelPoint origin = ::SquareOrigin(n, flipped_, square_size_, scaling_);
  draw_x_ = origin.x;
  draw_y_ = origin.y;
}

void TFormBoard::DrawSquare(char piece) {
  const int side = Scaled(square_size_, scaling_);
  // The background goes back first, removing the old piece and mark, because pieces are blended
  // and would otherwise show what was there.
  PutPart(picture_.get(), draw_x_, draw_y_, background_.get(),
          {draw_x_, draw_y_, draw_x_ + side, draw_y_ + side}, PutMode::Replace);
  if (piece != '.') DrawPiece(piece);
}

void TFormBoard::DrawPiece(char piece) {
  cairo_surface_t* sprite = square_size_ == 30 ? PiecesSmallBmp.get() : PiecesBmp.get();
  PutPart(picture_.get(), draw_x_, draw_y_, sprite, PieceSpriteRect(piece, square_size_, scaling_),
          PutMode::Blend);
}

void TFormBoard::DrawMarker(int row, char piece, const MarkColours& colours) {
  // Rows count from 1, the colour array from 0.
  const int colour = colours[row - 1];
  PutPart(picture_.get(), draw_x_, draw_y_, MovesBmp.get(),
          MarkCellRect(colour, square_size_, square_size_, scaling_), PutMode::Blend);
  // The piece goes on after the mark so that it stays on top.
  if (piece != '.') DrawPiece(piece);
}

void CreateBoardViews(const DpiScaling& scaling) {
  PositionView = std::make_unique<TFormBoard>("PNG_BOARD", 40, 320, 320, scaling);
  EBoardView = std::make_unique<TFormBoard>("PNG_DGT", 40, 320, 320, scaling);
  SetupView = std::make_unique<TFormBoard>("PNG_BOARD", 30, 240, 240, scaling);
}

void FreeBoardViews() {
  PositionView.reset();
  EBoardView.reset();
  SetupView.reset();
}
