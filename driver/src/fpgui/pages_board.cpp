// The Position, Setup and Board pages: their paint handlers, buttons and mouse handlers.
#include <gtk/gtk.h>

#include "fpgui/core_link.h"
#include "thread/gui_api.h"
#include "fpgui/form.h"
#include "fpgui/layout.h"
#include "thread/host_state.h"
#include "var/pictures/board_bitmaps.h"
#include "var/pictures/board_view.h"

namespace {

constexpr unsigned palette_background = 0xFFD0D0D0;

// Paints one part of a larger picture at the widget's origin by shifting the source back. For a
// part from x = 40 to 80 the source starts at -40 and the rectangle is 40 wide, so the rest of the
// picture is clipped off.
void paint_part(cairo_t* cr, cairo_surface_t* source, const SpriteRect& part) {
  if (!source || part.empty()) return;
  cairo_save(cr);
  cairo_set_source_surface(cr, source, -part.left, -part.top);
  cairo_rectangle(cr, 0, 0, part.width(), part.height());
  cairo_fill(cr);
  cairo_restore(cr);
}

// Only queues the redraw: the paint handlers run later from the main loop and read the state as it
// is then, so state may be changed before or after this within one handler.
void repaint(std::initializer_list<GtkWidget*> widgets) {
  for (GtkWidget* widget : widgets) gtk_widget_queue_draw(widget);
}

}  // namespace

void TForm1::PaintPicture(cairo_t* cr, cairo_surface_t* picture) {
  if (!picture) return;
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_paint(cr);
}

// The picture holds two halves side by side, white's at the left; at scale 1 each is 40 by 10
// pixels.
void TForm1::PaintToMove(cairo_t* cr, bool white) {
  const SpriteRect half = white ? SpriteRect{0, 0, S(40), S(10)} : SpriteRect{S(40), 0, S(80), S(10)};
  paint_part(cr, ToMoveBmp.get(), half);
}

// Coordinates are shown for a turned board only; otherwise the strip stays white.
void TForm1::PaintCoordinates(GtkWidget* widget, cairo_t* cr, cairo_surface_t* turned_picture) {
  if (FormModel.Flipped && turned_picture) {
    PaintPicture(cr, turned_picture);
    return;
  }
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_rectangle(cr, 0, 0, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget));
  cairo_fill(cr);
}

void TForm1::POS_boardPaint(GtkWidget*, cairo_t* cr) {
  if (PositionView) PaintPicture(cr, PositionView->Picture());
}

void TForm1::BRD_boardPaint(GtkWidget*, cairo_t* cr) {
  if (EBoardView) PaintPicture(cr, EBoardView->Picture());
}

void TForm1::SET_boardPaint(GtkWidget*, cairo_t* cr) {
  if (SetupView) PaintPicture(cr, SetupView->Picture());
}

void TForm1::LettersPaint(GtkWidget* widget, cairo_t* cr) { PaintCoordinates(widget, cr, LettersBmp.get()); }

void TForm1::NumbersPaint(GtkWidget* widget, cairo_t* cr) { PaintCoordinates(widget, cr, NumbersBmp.get()); }

void TForm1::ToMovePaint(GtkWidget*, cairo_t* cr) { PaintToMove(cr, FormModel.SideToMove == 'w'); }

// The strips above and below the set-up board take opposite halves, so one flag decides both and
// SET_flipClick must repaint the two together.
void TForm1::SET_topPaint(GtkWidget*, cairo_t* cr) { PaintToMove(cr, FormModel.SetupFlipped); }

void TForm1::SET_botPaint(GtkWidget*, cairo_t* cr) { PaintToMove(cr, !FormModel.SetupFlipped); }

void TForm1::PaletteWPaint(GtkWidget*, cairo_t* cr) { PaintPicture(cr, PaletteW.get()); }

void TForm1::PaletteBPaint(GtkWidget*, cairo_t* cr) { PaintPicture(cr, PaletteB.get()); }

// Rebuilds the view's picture from Flipped and BoardText; queueing the widget's repaint is left to
// the caller.
void TForm1::ResetPositionView() {
  if (!PositionView) return;
  PositionView->SetFlipped(FormModel.Flipped);
  PositionView->ClearMarks(false);
  PositionView->SetBoardText(BoardText);
}

void TForm1::ResetBoardView(bool with_marks) {
  if (!EBoardView) return;
  EBoardView->SetFlipped(FormModel.Flipped);
  EBoardView->ClearMarks(false);
  EBoardView->SetBoardText(BoardText);
  // Clearing has removed the scan marks, so they are drawn anew from the latest snapshot. The
  // colours are those of the current settings, not unsaved choices in Colours.
  if (with_marks) EBoardView->DrawMarks(ScanMarksSnapshot(), MarkColoursOf(CurrentSettings()));
}

// Position page.

void TForm1::POS_flipClick(GtkWidget*) {
  // The Board page uses the same flag. Its view is not touched here and follows at the next
  // ResetBoardView.
  FormModel.Flipped = !FormModel.Flipped;
  ResetPositionView();
  repaint({POS_board, POS_letters, POS_numbers});
}

void TForm1::POS_swapClick(GtkWidget*) {
  FormModel.SideToMove = FormModel.SideToMove == 'w' ? 'b' : 'w';
  repaint({POS_tomove});
}

void TForm1::POS_okClick(GtkWidget*) {
  switch (PositionOk()) {
    case PositionOkResult::Released:
      break;
    case PositionOkResult::RefusedConnected:
      // The message now showing is an input to the choice of the next one, so it must be read
      // before SetMessage replaces it.
      SetMessage(POS_message, PositionRefusal(gtk_label_get_text(GTK_LABEL(POS_message))));
      if (PositionView) PositionView->ClearMarks(true);
      repaint({POS_board});
      break;
    case PositionOkResult::RefusedNotConnected:
      SelectPage(CFG_page);
      SetMessage(CFG_message, "Click Save to retry connection");
      break;
  }
}

void TForm1::POS_skipClick(GtkWidget*) { PositionSkip(); }

// Setup page.

void TForm1::SET_flipClick(GtkWidget*) {
  FormModel.SetupFlipped = !FormModel.SetupFlipped;
  repaint({SET_top, SET_bot});
}

void TForm1::SET_swapClick(GtkWidget*) {
  FormModel.SideToMove = FormModel.SideToMove == 'w' ? 'b' : 'w';
  repaint({SET_tomove});
}

// The palette runs downwards here, so y alone gives the cell. Tag 1 is the white palette and 2 the
// black one; a click outside the cells leaves the held piece and its frame alone.
void TForm1::SET_pcsMouseDown(GtkWidget* sender, MouseButton button, int, int y) {
  const int tag = Tag(sender);
  if (button == MouseButton::Other || (tag != 1 && tag != 2)) return;
  const int cell = PaletteCell(y, S(30));
  if (cell == 0) return;
  HeldPiece = PaletteLetter(tag, cell);
  DrawSetupPalettes(tag, cell);
}

// Draws both palettes, downwards for the Setup page or across for the Board page, and marks one
// cell. The two pages share PaletteW and PaletteB, so drawing for one page replaces the pictures
// of the other, and a page needs its own draw before it is painted again.
void TForm1::DrawPalettes(int width, int height, bool down, int row, int cell) {
  // Checking PaletteW is enough, as the two bitmaps are created together at one size.
  if (!PaletteW || BitmapWidth(PaletteW.get()) != width || BitmapHeight(PaletteW.get()) != height) {
    PaletteW = CreateBitmap(width, height);
    PaletteB = CreateBitmap(width, height);
  }
  const int side = down ? width : height;  // the cells are square
  // Top left corner of cell i, counted from 1: with 30-pixel cells, cell 3 is at (0, 60) downwards
  // and at (60, 0) across.
  auto at = [&](int i) { return down ? PixelPoint{0, (i - 1) * side} : PixelPoint{(i - 1) * side, 0}; };
  for (int tag = 1; tag <= 2; ++tag) {
    cairo_surface_t* palette = tag == 1 ? PaletteW.get() : PaletteB.get();
    // The fill also wipes the previous mark, which blending the pieces alone would leave in place.
    FillBitmap(palette, palette_background);
    for (int i = 1; i <= 6; ++i) {
      const PixelPoint p = at(i);
      PutPart(palette, p.x, p.y, PiecesSmallBmp.get(), PieceSpriteRect(PaletteLetter(tag, i), 30, scaling_),
              PutMode::Blend);
    }
  }
  // The mark is the '.' sprite, drawn last so that it lies over the piece. A row or cell of 0
  // leaves both palettes unmarked.
  if (cell >= 1 && cell <= 6 && (row == 1 || row == 2)) {
    const PixelPoint p = at(cell);
    PutPart(row == 1 ? PaletteW.get() : PaletteB.get(), p.x, p.y, PiecesSmallBmp.get(),
            PieceSpriteRect('.', 30, scaling_), PutMode::Blend);
  }
}

void TForm1::DrawSetupPalettes(int row, int cell) {
  DrawPalettes(S(30), S(180), true, row, cell);
  repaint({SET_pcsW, SET_pcsB});
}

void TForm1::DrawBoardPalettes(int row, int cell) {
  DrawPalettes(S(180), S(30), false, row, cell);
  repaint({BRD_pcsW, BRD_pcsB});
}

void TForm1::SET_boardMouseDown(GtkWidget*, MouseButton button, int x, int y) {
  // Mapped as the set-up board is drawn, so that a click always edits the square under it.
  const bool turned = SetupView && SetupView->Flipped();
  const int n = SquareUnderMouse(x, y, S(240), turned);
  // False ends the click here, with nothing published or redrawn.
  if (!SetupBoardClick(BoardText, HeldPiece, n, button)) return;
  PublishBoard(BoardText);
  ShowSetupBoard(std::nullopt);
}

void TForm1::ShowSetupBoard(const std::optional<std::string>& text) {
  // A text that is not 64 characters long is ignored, and the current BoardText is drawn instead;
  // nullopt asks for just that.
  if (text && text->size() == 64) BoardText = *text;
  if (SetupView) SetupView->SetBoardText(BoardText);
  repaint({SET_top, SET_board, SET_bot});
}

void TForm1::SET_okClick(GtkWidget*) {
  if (SetupOk(BoardText, FormModel.SetupFlipped)) {
    gtk_widget_hide(Form1);  // the worker shows it again with the next state
    return;
  }
  SetMessage(SET_message, SetupRefusal(gtk_label_get_text(GTK_LABEL(SET_message))));
}

// Board page.

void TForm1::ShowScannedBoard(const std::optional<std::string>& text, char side) {
  if (text && text->size() == 64) {
    BoardText = *text;  // in White's view, as the dispatcher turns it
    // A side other than 'w' or 'b' keeps the side to move; BRD_boardMouseDown passes ' ' with no
    // text to redraw its own edit.
    if (side != FormModel.SideToMove && (side == 'w' || side == 'b')) {
      FormModel.SideToMove = side;
      repaint({BRD_tomove});
    }
  }
  SetMessage(BRD_message, "");
  gtk_widget_show(BRD_message);
  ResetBoardView(true);
  repaint({BRD_board});
}

void TForm1::BRD_boardMouseDown(GtkWidget*, MouseButton button, int x, int y) {
  if (button == MouseButton::Other) return;
  // Follows the view's own orientation, which can lag behind Flipped after a flip on the Position
  // page, so the click hits the square as drawn.
  const bool turned = EBoardView ? EBoardView->Flipped() : bool(FormModel.Flipped);
  const int n = SquareUnderMouse(x, y, S(320), turned);
  if (n == 0) return;
  // A returned frame names the palette row and cell to mark; without one the palettes stay as they
  // are.
  if (auto frame = BoardPageClick(BoardText, HeldPiece, n, button)) DrawBoardPalettes(frame->row, frame->cell);
  PublishBoardView(BoardText);
  ShowScannedBoard(std::nullopt, ' ');
}

void TForm1::BRD_pcsMouseDown(GtkWidget* sender, MouseButton button, int x, int) {
  const int tag = Tag(sender);
  if (button == MouseButton::Other || (tag != 1 && tag != 2)) return;
  const int cell = PaletteCell(x, S(30));
  // A click outside the cells keeps the held piece, but the palettes are still redrawn, with no
  // cell marked.
  if (cell != 0) HeldPiece = PaletteLetter(tag, cell);
  DrawBoardPalettes(tag, cell);
}

void TForm1::BRD_flipClick(GtkWidget*) {
  FormModel.Flipped = !FormModel.Flipped;
  // Turning rebuilds the picture and so drops the scan marks; true puts them back.
  ResetBoardView(true);
  repaint({BRD_board, BRD_letters, BRD_numbers});
}
