// The Config page: connection simulation, wrong-position reports, the mark colours and Save.
#include <gtk/gtk.h>

#include "fpgui/core_link.h"
#include "thread/gui_api.h"
#include "fpgui/form.h"
#include "fpgui/layout.h"
#include "thread/host_state.h"
#include "var/pictures/board_bitmaps.h"
#include "var/pictures/board_view.h"

namespace {

// Takes over text still being typed before reading it; a spin edit from MakeSpinEdit goes back to
// its last valid value when that text is out of range.
int spin_value(GtkWidget* spin) {
  gtk_spin_button_update(GTK_SPIN_BUTTON(spin));
  return gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(spin));
}

bool checked(GtkWidget* box) { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(box)); }

// Gives the row 1 to 6 from the widget's tag, or 0 for anything else, including a widget without a
// tag. Callers stop at 0, which keeps the index row - 1 within 0 to 5.
int colour_row(GtkWidget* sender) {
  const int row = Tag(sender);
  return row >= 1 && row <= 6 ? row : 0;
}

}  // namespace

void TForm1::FillConfigPage() {
  // Enabling takes the colour rows' arrow buttons with it.
  SetConfigInputs(!SaveWaiting);
  const SettingsValues values = CurrentSettings();
  gtk_spin_button_set_value(GTK_SPIN_BUTTON(CFG_fail), values.Fails);
  // The page works in whole seconds: 2500 ms shows as 2, and a later Save writes back 2000.
  gtk_spin_button_set_value(GTK_SPIN_BUTTON(CFG_time), values.TimeMs / 1000);
  gtk_spin_button_set_value(GTK_SPIN_BUTTON(CFG_wrong), values.Wrong);
  // A working copy: the arrow buttons change Colours, and the settings get it in CFG_saveClick.
  Colours = MarkColoursOf(values);
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(CFG_check), values.ShowCheck != 0);
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(CFG_poss), values.ShowPoss != 0);
  const bool connected = DeviceConnected();
  gtk_label_set_text(GTK_LABEL(CFG_linktxt), connected ? "Connected" : "");
  gtk_widget_set_visible(CFG_linktxt, connected);
  for (GtkWidget* swatch : CFG_clr) gtk_widget_queue_draw(swatch);
}

void TForm1::CFG_clrPaint(GtkWidget* sender, cairo_t* cr) {
  const int row = colour_row(sender);
  if (row == 0 || !EBoardView || !MovesBmp) return;
  const int width = S(40);
  const int height = S(24);
  Bitmap swatch = CreateBitmap(width, height);
  // The board background goes in first with Replace and the mark is blended over it, so the swatch
  // shows the colour as it looks on the board.
  PutPart(swatch.get(), 0, 0, EBoardView->Background(), {0, 0, width, height}, PutMode::Replace);
  // MarkCellRect gets the unscaled 40 by 24 along with the scaling, while the swatch bitmap was
  // made at the scaled size.
  PutPart(swatch.get(), 0, 0, MovesBmp.get(), MarkCellRect(Colours[row - 1], 40, 24, scaling_), PutMode::Blend);
  PaintPicture(cr, swatch.get());
}

void TForm1::CFG_prvClick(GtkWidget* sender) {
  const int row = colour_row(sender);
  if (row == 0) return;
  Colours[row - 1] = PreviousColour(Colours[row - 1]);
  EnableColourRow(row);
  gtk_widget_queue_draw(CFG_clr[row - 1]);
}

void TForm1::CFG_nxtClick(GtkWidget* sender) {
  const int row = colour_row(sender);
  if (row == 0) return;
  Colours[row - 1] = NextColour(Colours[row - 1]);
  EnableColourRow(row);
  gtk_widget_queue_draw(CFG_clr[row - 1]);
}

void TForm1::EnableColourRow(int row) {
  if (row < 1 || row > 6) return;
  gtk_widget_set_sensitive(CFG_prv[row - 1], TRUE);
  gtk_widget_set_sensitive(CFG_nxt[row - 1], TRUE);
}

void TForm1::CFG_saveClick(GtkWidget*) {
  // Step 1.
  SetMessage(CFG_message, " ");
  gtk_widget_hide(CFG_linktxt);

  // Step 2.
  SettingsValues values;
  values.Fails = spin_value(CFG_fail);
  values.TimeMs = spin_value(CFG_time) * 1000;
  values.Wrong = spin_value(CFG_wrong);
  values.ShowCheck = checked(CFG_check) ? 1 : 0;
  values.ShowPoss = checked(CFG_poss) ? 1 : 0;
  // The settings count the rows from 1 and Colours from 0: the first row's Colours[0] goes to
  // values.Colours[1], the last row's Colours[5] to values.Colours[6].
  for (int row = 1; row <= 6; ++row) values.Colours[row] = static_cast<std::uint8_t>(Colours[row - 1]);

  // Steps 3 and 4. The window's position in screen pixels as it stands.
  int left = 0, top = 0;
  gtk_window_get_position(GTK_WINDOW(Form1), &left, &top);
  // ConfigSave takes top before left, the reverse of gtk_window_get_position. A true result means
  // the outcome is still to come.
  const bool pending = ConfigSave(values, top, left);

  // Steps 5 and 6. Without a connection the worker tries one and reports back (codes 15, 19).
  if (pending) {
    // While this is set, FillConfigPage keeps the inputs disabled; ShowConnectionFailed and
    // ConnectionDone clear it.
    SaveWaiting = true;
    DisableConfig();
    SetMessage(CFG_message, "Searching for board...");
  } else {
    ConnectionDone();
  }
}

void TForm1::SetConfigInputs(bool enabled) {
  for (GtkWidget* input : {CFG_fail, CFG_time, CFG_wrong, CFG_check, CFG_poss, CFG_save})
    gtk_widget_set_sensitive(input, enabled);
  for (int row = 1; row <= 6; ++row) {
    if (enabled) {
      EnableColourRow(row);
    } else {
      gtk_widget_set_sensitive(CFG_prv[row - 1], FALSE);
      gtk_widget_set_sensitive(CFG_nxt[row - 1], FALSE);
    }
  }
}

void TForm1::DisableConfig() { SetConfigInputs(false); }

void TForm1::EnableConfig() { SetConfigInputs(true); }

void TForm1::ShowConnectionFailed() {
  // Cleared before the early return, so that a page hidden now has its inputs enabled when
  // FillConfigPage next runs.
  SaveWaiting = false;
  if (!Visible() || !gtk_widget_get_visible(CFG_page)) return;
  SelectPage(CFG_page);
  EnableConfig();
  SetMessage(CFG_message, "Connection failed");
}

// Ends a save, either straight from CFG_saveClick or after a wait: unlocks the page, then picks
// the next page from State.
void TForm1::ConnectionDone() {
  SaveWaiting = false;
  if (!Visible() || !gtk_widget_get_visible(CFG_page)) return;
  EnableConfig();
  SetMessage(CFG_message, " ");
  switch (State) {
    case 5:
    case 6:
      // Called for states 5 and 6 alone, before the page changes.
      ConnectionDoneRelease();
      SelectPage(ABT_page);
      break;
    case 4:
      SelectPage(BRD_page);
      break;
    default:
      if (PositionView) {
        PositionView->ClearMarks(false);
        PositionView->SetBoardText(BoardText);
      }
      SelectPage(POS_page);
      break;
  }
}
