// Building the window: the form, the notebook and every page's widgets at the geometry of the
// layout tables (96 dots per inch, scaled). The window stays hidden until the first state.
#include <gtk/gtk.h>

#include "fpgui/form.h"
#include "fpgui/gtk_bringup.h"
#include "fpgui/layout.h"
#include "imagereg/image_registry.h"
#include "thread/host_state.h"
#include "var/pictures/embedded_pictures.h"

namespace {

constexpr const char* about_link = "https://example.org/vel-qel/";
constexpr const char* disclaimer =
    "This program is provided as it is, without warranty of any kind, either expressed or "
    "implied, including the warranties of merchantability and fitness for a purpose.";
constexpr const char* maker_line = "vel-QEL, by the vel-QEL developers";

// One colour row of the Config page, in units of 96 dpi before scaling. Captions have a top of
// their own, 5 units below that of the swatch and arrows (224 against 219 in the first row), to
// line up with the taller controls.
struct ColourRow {
  const char* caption;
  const char* swatch;
  const char* previous;
  const char* next;
  int caption_left, swatch_left, previous_left, next_left;
  int caption_top, top;
  int caption_width, caption_height;
};

// The order matters: entry i gets tag i + 1, which is the row number of the colour in the
// settings. Moving an entry would tie its caption to another colour.
constexpr ColourRow colour_rows[6] = {
    {"Move", "CFG_clrN", "CFG_prvN", "CFG_nxtN", 5, 48, 92, 119, 224, 219, 35, 16},
    {"Pieces", "CFG_clrP", "CFG_prvP", "CFG_nxtP", 159, 217, 261, 288, 224, 219, 50, 16},
    {"Error", "CFG_clrE", "CFG_prvE", "CFG_nxtE", 5, 48, 92, 119, 252, 247, 35, 16},
    {"TakeBack", "CFG_clrB", "CFG_prvB", "CFG_nxtB", 159, 217, 261, 288, 252, 247, 50, 16},
    {"Check", "CFG_clrK", "CFG_prvK", "CFG_nxtK", 159, 217, 261, 288, 280, 275, 50, 14},
    {"Possible", "CFG_clrL", "CFG_prvL", "CFG_nxtL", 159, 217, 261, 288, 308, 303, 50, 14},
};

// Parallel to colour_rows. H11 and H13 are left out because BuildConfigPage gives those names to
// the captions of the two check boxes.
const char* caption_names[6] = {"CFG_H7", "CFG_H8", "CFG_H9", "CFG_H10", "CFG_H12", "CFG_H14"};

// GDK numbers the buttons 1 left, 2 middle, 3 right; the middle and any further button become
// Other.
MouseButton button_of(const GdkEventButton* event) {
  if (event->button == 1) return MouseButton::Left;
  if (event->button == 3) return MouseButton::Right;
  return MouseButton::Other;
}

}  // namespace

// GTK needs a plain function address, so each Method gets its own static instance and the form
// arrives as the user data. The template bodies are in this source file only, so connections
// through them have to be made here.
template <void (TForm1::*Method)(GtkWidget*)>
void TForm1::on_click(GtkWidget* widget, gpointer self) {
  (static_cast<TForm1*>(self)->*Method)(widget);
}

template <void (TForm1::*Method)(GtkWidget*, cairo_t*)>
gboolean TForm1::on_draw(GtkWidget* widget, cairo_t* cr, gpointer self) {
  (static_cast<TForm1*>(self)->*Method)(widget, cr);
  // TRUE ends the draw signal, so the widget's default drawing does not run over the picture.
  return TRUE;
}

template <void (TForm1::*Method)(GtkWidget*, MouseButton, int, int)>
gboolean TForm1::on_press(GtkWidget* widget, GdkEventButton* event, gpointer self) {
  // GTK adds a 2BUTTON_PRESS after the second press of a double click: one press, one edit.
  if (event->type != GDK_BUTTON_PRESS) return TRUE;
  // Checked before the cast, which cuts towards zero: -0.5 would become 0 and count as a press on
  // the first column or row.
  if (event->x < 0 || event->y < 0) return TRUE;
  (static_cast<TForm1*>(self)->*Method)(widget, button_of(event), static_cast<int>(event->x),
                                        static_cast<int>(event->y));
  // TRUE marks the press as handled, so it does not travel on to the parent widgets.
  return TRUE;
}

template <void (TForm1::*Method)(GtkWidget*)>
void TForm1::OnClick(GtkWidget* widget) {
  // The raw this pointer is stored with the connection, so the form must stay at its address for
  // as long as the widget lives.
  g_signal_connect(widget, "clicked", G_CALLBACK(on_click<Method>), this);
}

template <void (TForm1::*Method)(GtkWidget*, cairo_t*)>
void TForm1::OnDraw(GtkWidget* widget) {
  g_signal_connect(widget, "draw", G_CALLBACK(on_draw<Method>), this);
}

template <void (TForm1::*Method)(GtkWidget*, MouseButton, int, int)>
void TForm1::OnPress(GtkWidget* widget) {
  // GTK delivers this signal only to widgets whose event mask includes button presses, so a
  // surface passed here has to have that set.
  g_signal_connect(widget, "button-press-event", G_CALLBACK(on_press<Method>), this);
}

// Builds once; later calls return true at once. When GTK cannot be brought up nothing has been
// created and built_ stays false, so a later call tries again from the start.
bool TForm1::build() {
  if (built_) return true;
  if (!BringUpGtk()) return false;
  GdkScreen* screen = gdk_screen_get_default();
  // Comes before everything below, since the button images and each S() call in BuildWindow use
  // it.
  scaling_ = ScalingForDpi(screen ? gdk_screen_get_resolution(screen) : 96.0);
  // The images exist before the buttons take them.
  RegisterButtonImages(scaling_);
  // One-pixel bitmaps, so that both palettes hold something before a state draws their real
  // content.
  PaletteW = CreateBitmap(1, 1);
  PaletteB = CreateBitmap(1, 1);
  BuildWindow();
  built_ = true;
  return true;
}

// Creates the widget tree in dependency order: window, fixed root, notebook, empty pages, page
// contents, then the page signal. Form1 itself is not shown here; ShowState does that.
void TForm1::BuildWindow() {
  Form1 = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_set_name(Form1, "Form1");
  gtk_window_set_title(GTK_WINDOW(Form1), "eBoard Control");
  gtk_window_set_resizable(GTK_WINDOW(Form1), FALSE);
  gtk_window_set_keep_above(GTK_WINDOW(Form1), TRUE);
  gtk_widget_set_size_request(Form1, S(368), S(500));
  // Only a starting place: ShowState moves the window to FormLeft and FormTop each time a state is
  // shown.
  gtk_window_move(GTK_WINDOW(Form1), S(500), S(200));
  // The icon is optional. If the picture cannot be decoded or converted, the window is built
  // without one.
  if (Bitmap icon = DecodeResourcePng("ICON")) {
    if (GdkPixbuf* pixbuf = gdk_pixbuf_get_from_surface(icon.get(), 0, 0, BitmapWidth(icon.get()),
                                                        BitmapHeight(icon.get()))) {
      gtk_window_set_icon(GTK_WINDOW(Form1), pixbuf);
      // The window holds its own reference to the icon, so the one from the conversion is released
      // here.
      g_object_unref(pixbuf);
    }
  }
  // Closing hides the window, never destroys it: the next start shows the same widgets.
  g_signal_connect(Form1, "delete-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                     // FormClose's true goes back to GTK as "handled"; with FALSE the default
                     // handler would destroy Form1 and leave the widget fields dangling.
                     return static_cast<TForm1*>(self)->FormClose();
                   }),
                   this);

  GtkWidget* root = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(Form1), root);
  gtk_widget_show(root);

  ALL_Pages = gtk_notebook_new();
  PageBuilder(root, scaling_).put(ALL_Pages, "ALL_Pages", 10, 16, 347, 470);
  // The order of these calls is the order of the tabs. AddPage appends to ALL_Pages, so the
  // notebook must exist first.
  POS_page = AddPage("POS_page", " Position ");
  SET_page = AddPage("SET_page", " Setup ");
  BRD_page = AddPage("BRD_page", " Board ");
  CFG_page = AddPage("CFG_page", " Config ");
  ABT_page = AddPage("ABT_page", " About ");
  BuildPositionPage(POS_page);
  BuildSetupPage(SET_page);
  BuildBoardPage(BRD_page);
  BuildConfigPage(CFG_page);
  BuildAboutPage(ABT_page);
  // Connected after the pages are filled: PagesChange reads the five message labels, and a page
  // switch during building would reach it while they are still null.
  g_signal_connect(ALL_Pages, "switch-page",
                   G_CALLBACK(+[](GtkNotebook*, GtkWidget* page, guint, gpointer self) {
                     static_cast<TForm1*>(self)->PagesChange(page);
                   }),
                   this);

  InstallStyleSheet(Form1, scaling_);

  BoardText.assign(64, '.');
  FormModel.SideToMove = 'w';
  // Raised last, when the widgets that the port methods touch exist.
  FormModel.WindowUp = true;
}

// Adds a fixed container as a notebook page and returns it for PageBuilder to fill. Showing the
// page here puts nothing on the screen while Form1 is hidden.
GtkWidget* TForm1::AddPage(const char* name, const char* caption) {
  GtkWidget* page = gtk_fixed_new();
  gtk_widget_set_name(page, name);
  gtk_widget_set_size_request(page, S(341), S(443));
  GtkWidget* tab = gtk_label_new(caption);
  gtk_notebook_append_page(GTK_NOTEBOOK(ALL_Pages), page, tab);
  gtk_widget_show(page);
  return page;
}

// Widgets that later code has to reach are kept in fields; the flip, OK and Skip buttons are only
// connected and come back to their handlers as the sender. The coordinate strips frame the board:
// the letters end at 1 + 14 = 15, the board's top, and the numbers start at 328, just past its
// right edge at 7 + 320 = 327.
void TForm1::BuildPositionPage(GtkWidget* page) {
  PageBuilder p(page, scaling_);
  POS_board = p.put(MakePaintSurface(), "POS_board", 7, 15, 320, 320);
  OnDraw<&TForm1::POS_boardPaint>(POS_board);
  POS_letters = p.put(MakePaintSurface(), "POS_letters", 7, 1, 320, 14);
  OnDraw<&TForm1::LettersPaint>(POS_letters);
  POS_numbers = p.put(MakePaintSurface(), "POS_numbers", 328, 15, 14, 320);
  OnDraw<&TForm1::NumbersPaint>(POS_numbers);
  OnClick<&TForm1::POS_flipClick>(p.put(MakeImageButton("velimg.rotate"), "POS_flip", 20, 339, 24, 24));
  // Kept in a field because ShowState shows or hides it by state and host kind.
  POS_swap = p.put(MakeImageButton("velimg.swap"), "POS_swap", 232, 339, 24, 24);
  OnClick<&TForm1::POS_swapClick>(POS_swap);
  POS_tomove = p.put(MakePaintSurface(), "POS_tomove", 275, 345, 40, 10);
  OnDraw<&TForm1::ToMovePaint>(POS_tomove);
  POS_message = p.put(MakeMessageLabel(" "), "POS_message", 10, 375, 320, 18);
  OnClick<&TForm1::POS_okClick>(p.put(MakeTextButton("OK"), "POS_ok", 80, 400, 80, 30));
  OnClick<&TForm1::POS_skipClick>(p.put(MakeTextButton("Skip"), "POS_skip", 180, 400, 80, 30));
}

void TForm1::BuildSetupPage(GtkWidget* page) {
  PageBuilder p(page, scaling_);
  p.put(MakeLabel("SETUP new position", "vq-bold"), "SET_H1", 10, 10, 118, 16);
  SET_top = p.put(MakePaintSurface(), "SET_top", 84, 45, 40, 10);
  OnDraw<&TForm1::SET_topPaint>(SET_top);
  SET_pcsW = p.put(MakePaintSurface(), "SET_pcsW", 10, 95, 30, 180);
  // Both palettes share one press handler, and the tag, 1 here and 2 for SET_pcsB, lets it tell
  // them apart.
  SetTag(SET_pcsW, 1);
  OnDraw<&TForm1::PaletteWPaint>(SET_pcsW);
  OnPress<&TForm1::SET_pcsMouseDown>(SET_pcsW);
  // The board is 240 units wide here against 320 on the other two pages, so a square is 30 units
  // instead of 40.
  SET_board = p.put(MakePaintSurface(), "SET_board", 50, 65, 240, 240);
  OnDraw<&TForm1::SET_boardPaint>(SET_board);
  OnPress<&TForm1::SET_boardMouseDown>(SET_board);
  SET_pcsB = p.put(MakePaintSurface(), "SET_pcsB", 300, 95, 30, 180);
  SetTag(SET_pcsB, 2);
  OnDraw<&TForm1::PaletteBPaint>(SET_pcsB);
  OnPress<&TForm1::SET_pcsMouseDown>(SET_pcsB);
  SET_bot = p.put(MakePaintSurface(), "SET_bot", 84, 315, 40, 10);
  OnDraw<&TForm1::SET_botPaint>(SET_bot);
  OnClick<&TForm1::SET_flipClick>(p.put(MakeImageButton("velimg.rotate"), "SET_flip", 50, 310, 24, 24));
  OnClick<&TForm1::SET_swapClick>(p.put(MakeImageButton("velimg.swap"), "SET_swap", 216, 310, 24, 24));
  SET_tomove = p.put(MakePaintSurface(), "SET_tomove", 250, 315, 40, 10);
  OnDraw<&TForm1::ToMovePaint>(SET_tomove);
  SET_message = p.put(MakeMessageLabel(" "), "SET_message", 10, 375, 320, 18);
  OnClick<&TForm1::SET_okClick>(p.put(MakeTextButton("OK"), "SET_ok", 130, 400, 80, 30));
}

void TForm1::BuildBoardPage(GtkWidget* page) {
  PageBuilder p(page, scaling_);
  BRD_board = p.put(MakePaintSurface(), "BRD_board", 7, 15, 320, 320);
  OnDraw<&TForm1::BRD_boardPaint>(BRD_board);
  OnPress<&TForm1::BRD_boardMouseDown>(BRD_board);
  BRD_letters = p.put(MakePaintSurface(), "BRD_letters", 7, 1, 320, 14);
  OnDraw<&TForm1::LettersPaint>(BRD_letters);
  BRD_numbers = p.put(MakePaintSurface(), "BRD_numbers", 328, 15, 14, 320);
  OnDraw<&TForm1::NumbersPaint>(BRD_numbers);
  OnClick<&TForm1::BRD_flipClick>(p.put(MakeImageButton("velimg.rotate"), "BRD_flip", 20, 339, 24, 24));
  BRD_tomove = p.put(MakePaintSurface(), "BRD_tomove", 275, 345, 40, 10);
  OnDraw<&TForm1::ToMovePaint>(BRD_tomove);
  // The palettes lie flat here (180 by 30) and stand upright on the Setup page (30 by 180), yet
  // both pages paint through the same two methods and bitmaps. ShowState therefore redraws them
  // for the page it enters, in states 3 and 4.
  BRD_pcsW = p.put(MakePaintSurface(), "BRD_pcsW", 70, 345, 180, 30);
  SetTag(BRD_pcsW, 1);
  OnDraw<&TForm1::PaletteWPaint>(BRD_pcsW);
  OnPress<&TForm1::BRD_pcsMouseDown>(BRD_pcsW);
  BRD_pcsB = p.put(MakePaintSurface(), "BRD_pcsB", 70, 380, 180, 30);
  SetTag(BRD_pcsB, 2);
  OnDraw<&TForm1::PaletteBPaint>(BRD_pcsB);
  OnPress<&TForm1::BRD_pcsMouseDown>(BRD_pcsB);
  BRD_message = p.put(MakeMessageLabel(""), "BRD_message", 10, 417, 320, 18);
}

void TForm1::BuildConfigPage(GtkWidget* page) {
  PageBuilder p(page, scaling_);
  p.put(MakeWrappedLabel("These settings allow you to simulate the attempts to connect to an eBoard."),
        "CFG_H1", 10, 10, 320, 51);
  p.put(MakeSpinCaption("Connection fails:", scaling_), "CFG_H2", 10, 53, 100, 16);
  CFG_fail = p.put(MakeSpinEdit(0, 3, 3), "CFG_fail", 105, 48, 47, 24);
  p.put(MakeSpinCaption("Connection time:", scaling_), "CFG_H3", 10, 83, 100, 16);
  CFG_time = p.put(MakeSpinEdit(1, 20, 3), "CFG_time", 105, 78, 47, 24);
  p.put(MakeLabel("seconds"), "CFG_H4", 160, 83, 50, 16);
  p.put(MakeWrappedLabel("This lets you say how many times it will report that a new position is wrong."),
        "CFG_H5", 10, 120, 320, 33);
  p.put(MakeSpinCaption("Wrong messages:", scaling_), "CFG_H6", 10, 163, 100, 16);
  CFG_wrong = p.put(MakeSpinEdit(0, 5, 1), "CFG_wrong", 105, 158, 47, 24);

  for (int i = 0; i < 6; ++i) {
    const ColourRow& row = colour_rows[i];
    // Swatch and arrows of a row carry the same tag, so one handler per kind serves all six rows.
    // For i = 4, the "Check" row, the tag is 5.
    const int tag = i + 1;
    p.put(MakeLabel(row.caption, nullptr, 1.0f), caption_names[i], row.caption_left,
          row.caption_top, row.caption_width, row.caption_height);
    // Each row is packed from left to right: with the swatch at 48 and 40 wide it ends at 88, and
    // the arrows follow at 92 and 119.
    CFG_clr[i] = p.put(MakePaintSurface(), row.swatch, row.swatch_left, row.top, 40, 24);
    SetTag(CFG_clr[i], tag);
    OnDraw<&TForm1::CFG_clrPaint>(CFG_clr[i]);
    CFG_prv[i] = p.put(MakeImageButton("velimg.arrowL"), row.previous, row.previous_left, row.top, 24, 24);
    SetTag(CFG_prv[i], tag);
    OnClick<&TForm1::CFG_prvClick>(CFG_prv[i]);
    CFG_nxt[i] = p.put(MakeImageButton("velimg.arrowR"), row.next, row.next_left, row.top, 24, 24);
    SetTag(CFG_nxt[i], tag);
    OnClick<&TForm1::CFG_nxtClick>(CFG_nxt[i]);
  }
  p.put(MakeLabel("Show checks:"), "CFG_H11", 10, 281, 85, 14);
  CFG_check = p.put(MakeCheckBox(), "CFG_check", 90, 278, 27, 18);
  p.put(MakeLabel("Show possible moves:"), "CFG_H13", 10, 308, 125, 14);
  CFG_poss = p.put(MakeCheckBox(), "CFG_poss", 135, 308, 27, 18);
  p.put(MakeLabel("Clicking Save will also save the position of this screen."), "CFG_H15", 10, 336, 292, 16);
  CFG_message = p.put(MakeMessageLabel(""), "CFG_message", 10, 375, 320, 18);
  CFG_save = p.put(MakeTextButton("Save"), "CFG_save", 130, 400, 80, 30);
  OnClick<&TForm1::CFG_saveClick>(CFG_save);
  CFG_linktxt = p.put(MakeLabel("", "vq-connected", 1.0f), "CFG_linktxt", 215, 420, 115, 16);
}

void TForm1::BuildAboutPage(GtkWidget* page) {
  PageBuilder p(page, scaling_);
  // This text and those of ABT_ver and ABT_date are placeholders until set_about replaces them,
  // which is why the three labels are kept in fields.
  ABT_name = p.put(MakeLabel("DLL driver for", "vq-bold"), "ABT_name", 10, 10);
  p.put(MakeLabel("Version:"), "ABT_H1", 10, 31, 80, 16);
  ABT_ver = p.put(MakeLabel("x.x", "vq-bold"), "ABT_ver", 60, 31);
  p.put(MakeLabel("Date:"), "ABT_H2", 10, 52, 80, 16);
  ABT_date = p.put(MakeLabel("xxxxx 2022", "vq-bold"), "ABT_date", 60, 52);
  p.put(MakeLabel("User manual and program updates available at:"), "ABT_H3", 10, 77);
  // A link button opens its address by itself when clicked, so no handler is connected.
  GtkWidget* link = gtk_link_button_new(about_link);
  gtk_button_set_relief(GTK_BUTTON(link), GTK_RELIEF_NONE);
  p.put(link, "ABT_link", 35, 98, 170, 16);
  p.put(MakeWrappedLabel(disclaimer), "ABT_H4", 10, 131, 320, 70);
  // Carries the loading and searching texts of state 6, and is also where FormClose writes its
  // refusal when none of the other four pages is current.
  ABT_message = p.put(MakeMessageLabel(""), "ABT_message", 10, 375, 320, 18);
  p.put(MakeLabel(maker_line, nullptr, 0.5f), "ABT_copyrt", 10, 416, 320, 18);
}
