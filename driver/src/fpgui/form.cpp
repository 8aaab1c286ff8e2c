// The window's port methods, its states, the close refusal and the page changes.
#include "fpgui/form.h"

#include "thread/host_state.h"
#include "thread/settings.h"
#include "var/pictures/board_view.h"
#include "var/pictures/picture_set.h"

// The window size is the 96 dpi design size after scaling and must match the size request in
// BuildWindow. Without a display or monitor the screen size keeps the defaults of ScreenMetrics.
ScreenMetrics TForm1::metrics() {
  ScreenMetrics m;
  m.window_width = S(368);
  m.window_height = S(500);
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return m;
  // A display need not name a primary monitor; GDK then returns null and the first monitor stands
  // in.
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  if (monitor) {
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    m.screen_width = area.width;
    m.screen_height = area.height;
  }
  GdkScreen* screen = gdk_screen_get_default();
  const double dpi = screen ? gdk_screen_get_resolution(screen) : 96.0;
  // GDK reports -1 when no resolution has been set, so anything not positive falls back to 96.
  m.dpi = dpi > 0 ? dpi : 96.0;
  return m;
}

void TForm1::create_pictures() { CreatePictures(scaling_); }

void TForm1::release_pictures() { ReleasePictures(); }

void TForm1::set_about(const std::string& name, const std::string& version, const std::string& date) {
  gtk_label_set_text(GTK_LABEL(ABT_name), name.c_str());
  gtk_label_set_text(GTK_LABEL(ABT_ver), version.c_str());
  gtk_label_set_text(GTK_LABEL(ABT_date), date.c_str());
}

void TForm1::show_state(const std::optional<std::string>& board, char side, int state) {
  ShowState(board, side, state);
}

void TForm1::show_setup_board(const std::optional<std::string>& board) { ShowSetupBoard(board); }

void TForm1::show_scanned_board(const std::optional<std::string>& board, char side) {
  ShowScannedBoard(board, side);
}

void TForm1::show_connection_failed() { ShowConnectionFailed(); }

void TForm1::connection_done() { ConnectionDone(); }

void TForm1::hide() { gtk_widget_hide(Form1); }

// Drops the palette bitmaps but only hides the window: the widgets stay, and the next show_state
// brings them back.
void TForm1::close() {
  ReleasePalettes();
  SaveWaiting = false;  // a stop ends the attempt; the next start makes its own
  gtk_widget_hide(Form1);
}

bool TForm1::Visible() const { return gtk_widget_get_visible(Form1); }

void TForm1::SetMessage(GtkWidget* label, const std::string& text) {
  gtk_label_set_text(GTK_LABEL(label), text.c_str());
}

// Shows exactly the listed pages plus About. An empty list therefore leaves About alone, and
// {CFG_page} leaves Config and About.
void TForm1::ShowPages(std::initializer_list<GtkWidget*> pages) {
  for (GtkWidget* page : {POS_page, SET_page, BRD_page, CFG_page}) {
    bool shown = false;
    for (GtkWidget* wanted : pages) shown = shown || wanted == page;
    gtk_widget_set_visible(page, shown);
  }
  gtk_widget_show(ABT_page);
}

// Every activation runs the page-change work, also when the page is already the current one
// (a notebook cannot switch to a hidden sheet, so there is no hidden "Update" tab to pass by).
void TForm1::Activate(GtkWidget* page) {
  GtkNotebook* notebook = GTK_NOTEBOOK(ALL_Pages);
  const int index = gtk_notebook_page_num(notebook, page);
  if (index < 0) return;
  // GTK emits no switch-page for the page that is already current, so PagesChange is called
  // directly here. In the other branch the signal handler connected in BuildWindow calls it.
  if (gtk_notebook_get_current_page(notebook) == index)
    PagesChange(page);
  else
    gtk_notebook_set_current_page(notebook, index);
}

// Unlike Activate, this does no page-change work when the page is already current.
void TForm1::SelectPage(GtkWidget* page) {
  const int index = gtk_notebook_page_num(GTK_NOTEBOOK(ALL_Pages), page);
  if (index >= 0) gtk_notebook_set_current_page(GTK_NOTEBOOK(ALL_Pages), index);
}

void TForm1::ShowState(const std::optional<std::string>& text, char side, int state) {
  // Step 1. The dispatcher has set the shared fields (side to move, Flipped for a new game); the
  // Board page's text comes in White's view.
  State = state;
  // Text of any other length is not stored, and BoardText keeps the last full board.
  if (text && text->size() == 64) BoardText = *text;

  // Step 2. Every state puts the window back at the stored position.
  gtk_widget_show(Form1);
  gtk_window_deiconify(GTK_WINDOW(Form1));
  gtk_window_move(GTK_WINDOW(Form1), FormLeft, FormTop);

  // Step 4.
  switch (state) {
    case 6:
      // In each state ShowPages comes before Activate, because the notebook refuses to switch to a
      // page that is still hidden.
      ShowPages({});
      // Here side selects the wording and is not a colour: 's' means searching. State 5 uses 'f'
      // in the same way for a failed connection.
      SetMessage(ABT_message, side == 's' ? "Searching for board..." : "Loading driver. Please wait.");
      Activate(ABT_page);
      break;
    case 3:
      ShowPages({SET_page});
      if (SetupView) SetupView->SetFlipped(FormModel.Flipped);
      HeldPiece = 'k';
      Activate(SET_page);
      DrawSetupPalettes(2, 1);
      ShowSetupBoard(text);
      break;
    case 4:
      ShowPages({BRD_page, CFG_page});
      ResetBoardView(false);
      HeldPiece = '.';
      DrawBoardPalettes(1, 0);
      Activate(BRD_page);
      break;
    case 5:
      SaveWaiting = false;  // the attempt has ended: the page is enabled below
      ShowPages({CFG_page});
      SetMessage(ABT_message, "");
      FillConfigPage();
      // Set before Activate and still there after it, since PagesChange clears only close
      // refusals.
      SetMessage(CFG_message, side == 'f' ? "Connection failed" : " ");
      Activate(CFG_page);
      EnableConfig();
      break;
    case 0:
    case 1:
    case 2:
      ShowPages({POS_page, CFG_page});
      SetMessage(ABT_message, "");
      // The swap button needs both conditions: state 1 with HostKind 1 shows it, while state 0, or
      // HostKind 2 in any state, hides it.
      gtk_widget_set_visible(POS_swap, state != 0 && HostKind != 2);
      ResetPositionView();
      SetMessage(POS_message, state == 0   ? "NEW GAME. Press OK when ready."
                              : state == 1 ? "Set position shown. Press OK when done."
                                           : "Prepare for next move. Press OK when ready.");
      Activate(POS_page);
      break;
    // An unknown state is still stored and still brings the window up, but the pages stay as they
    // were.
    default:
      break;
  }
  // The paint handlers run later from the main loop, so one request after all fields are set
  // redraws everything with the final values.
  gtk_widget_queue_draw(Form1);
}

// Handles the window's close button. While the driver is active it writes the refusal on the page
// the user is looking at; otherwise it hides the window. The result is true in both cases, which
// stops GTK from destroying the window.
bool TForm1::FormClose() {
  if (FormModel.DriverActive) {
    const std::string refusal = CloseRefusal(HostKind);
    GtkWidget* page = gtk_notebook_get_nth_page(GTK_NOTEBOOK(ALL_Pages),
                                                gtk_notebook_get_current_page(GTK_NOTEBOOK(ALL_Pages)));
    GtkWidget* label = page == POS_page ? POS_message
                     : page == SET_page ? SET_message
                     : page == BRD_page ? BRD_message
                     : page == CFG_page ? CFG_message
                                        : ABT_message;
    SetMessage(label, refusal);
    gtk_widget_show(label);
    return true;
  }
  close();
  return true;
}

void TForm1::ReleasePalettes() {
  PaletteW.reset();
  PaletteB.reset();
}

void TForm1::PagesChange(GtkWidget* page) {
  if (page == CFG_page) FillConfigPage();
  for (GtkWidget* label : {POS_message, SET_message, BRD_message, CFG_message, ABT_message}) {
    // All five labels are checked because the refusal may sit on the page being left. Other
    // messages, such as "Connection failed", stay.
    if (IsCloseRefusal(gtk_label_get_text(GTK_LABEL(label)))) SetMessage(label, "");
  }
}
