// TFormBoard: one drawn chess board. It keeps a composed picture (background, pieces, marks)
// and redraws only the squares whose piece or mark changes; the window's paint handlers copy
// `Picture()` onto their widget. GUI thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "var/pictures/bitmap.h"
#include "var/scale.h"
#include "var/view_layout.h"

class TFormBoard {
 public:
  // `resource` is the embedded background picture; `square_size` is 40 or 30 pixels at 96
  // dots per inch, `width` x `height` the board's size there.
  TFormBoard(std::string_view resource, int square_size, int width, int height,
             const DpiScaling& scaling);
  TFormBoard(const TFormBoard&) = delete;
  TFormBoard& operator=(const TFormBoard&) = delete;

  // Stores the orientation; the next update below draws in it.
  void SetFlipped(bool flipped);
  // Shows a 64-character board text (a8 first); any other length changes nothing.
  void SetBoardText(std::string_view text);
  // Removes every mark; without `keep_pieces` the marked squares are also emptied, so that the
  // next SetBoardText draws their pieces again.
  void ClearMarks(bool keep_pieces);
  // Shows the worker's 64 per-square marks (board-text order, '.' for none), each in the
  // colour that its letter's row of `colours` selects. Marks are drawn on 40-pixel views only.
  void DrawMarks(std::string_view scan_marks, const MarkColours& colours);

  int SquareSize() const { return square_size_; }
  bool Flipped() const { return flipped_; }
  // Piece letter and mark letter of each screen square, top-left first.
  const std::string& BoardText() const { return board_text_; }
  const std::string& MarkText() const { return mark_text_; }
  cairo_surface_t* Picture() const { return picture_.get(); }
  cairo_surface_t* Background() const { return background_.get(); }

 private:
  void SquareOrigin(int n);
  void DrawSquare(char piece);
  void DrawPiece(char piece);
  void DrawMarker(int row, char piece, const MarkColours& colours);

  int square_size_;
  bool flipped_ = false;
  std::string board_text_;
  std::string mark_text_;
  int draw_x_ = 0;
  int draw_y_ = 0;
  DpiScaling scaling_;
  Bitmap background_;
  Bitmap picture_;
};

extern std::unique_ptr<TFormBoard>& PositionView;  // Position page
extern std::unique_ptr<TFormBoard>& EBoardView;    // Board page, the simulated e-board
extern std::unique_ptr<TFormBoard>& SetupView;     // Setup page

void CreateBoardViews(const DpiScaling& scaling);
void FreeBoardViews();
