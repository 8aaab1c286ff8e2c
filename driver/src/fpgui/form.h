// TForm1, the window "eBoard Control": the GTK 3 implementation of the driver's window port.
// One notebook of five pages (Position, Setup, Board, Config, About) shows what the worker
// decides; the handlers of the pages edit the board the user plays on. The fields the worker
// shares (Flipped, SetupFlipped, SideToMove, DriverActive, WindowUp) live in the core's
// FormModel; everything else of the window is here. GUI thread only.
#pragma once

#include <gtk/gtk.h>

#include <array>
#include <optional>
#include <string>

#include "thread/ports.h"
#include "var/board_edit.h"
#include "var/pictures/bitmap.h"
#include "var/scale.h"

class TForm1 : public WindowPort {
 public:
  TForm1() = default;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // WindowPort.
  bool build() override;
  ScreenMetrics metrics() override;
  void create_pictures() override;
  void release_pictures() override;
  void set_about(const std::string& name, const std::string& version, const std::string& date) override;
  void show_state(const std::optional<std::string>& board, char side, int state) override;
  void show_setup_board(const std::optional<std::string>& board) override;
  void show_scanned_board(const std::optional<std::string>& board, char side) override;
  void show_connection_failed() override;
  void connection_done() override;
  void hide() override;
  void close() override;

 private:
  // Building (form.cpp).
  void BuildWindow();
  GtkWidget* AddPage(const char* name, const char* caption);
  void BuildPositionPage(GtkWidget* page);
  void BuildSetupPage(GtkWidget* page);
  void BuildBoardPage(GtkWidget* page);
  void BuildConfigPage(GtkWidget* page);
  void BuildAboutPage(GtkWidget* page);

  // Window states, closing and page changes (form.cpp).
  void ShowState(const std::optional<std::string>& text, char side, int state);
  void ShowPages(std::initializer_list<GtkWidget*> pages);
  // Activate runs the page-change work even when the page is current (every state does);
  // SelectPage switches only when it is not.
  void Activate(GtkWidget* page);
  void SelectPage(GtkWidget* page);
  void PagesChange(GtkWidget* page);
  bool FormClose();
  void ReleasePalettes();
  bool Visible() const;
  void SetMessage(GtkWidget* label, const std::string& text);

  // Position, Setup and Board pages (pages_board.cpp).
  void PaintPicture(cairo_t* cr, cairo_surface_t* picture);
  void PaintToMove(cairo_t* cr, bool white);
  void PaintCoordinates(GtkWidget* widget, cairo_t* cr, cairo_surface_t* turned_picture);
  void POS_boardPaint(GtkWidget* widget, cairo_t* cr);
  void BRD_boardPaint(GtkWidget* widget, cairo_t* cr);
  void SET_boardPaint(GtkWidget* widget, cairo_t* cr);
  void LettersPaint(GtkWidget* widget, cairo_t* cr);
  void NumbersPaint(GtkWidget* widget, cairo_t* cr);
  void ToMovePaint(GtkWidget* widget, cairo_t* cr);
  void SET_topPaint(GtkWidget* widget, cairo_t* cr);
  void SET_botPaint(GtkWidget* widget, cairo_t* cr);
  void PaletteWPaint(GtkWidget* widget, cairo_t* cr);
  void PaletteBPaint(GtkWidget* widget, cairo_t* cr);

  void POS_flipClick(GtkWidget* sender);
  void POS_swapClick(GtkWidget* sender);
  void POS_okClick(GtkWidget* sender);
  void POS_skipClick(GtkWidget* sender);
  void SET_flipClick(GtkWidget* sender);
  void SET_swapClick(GtkWidget* sender);
  void SET_okClick(GtkWidget* sender);
  void BRD_flipClick(GtkWidget* sender);
  void SET_pcsMouseDown(GtkWidget* sender, MouseButton button, int x, int y);
  void SET_boardMouseDown(GtkWidget* sender, MouseButton button, int x, int y);
  void BRD_boardMouseDown(GtkWidget* sender, MouseButton button, int x, int y);
  void BRD_pcsMouseDown(GtkWidget* sender, MouseButton button, int x, int y);

  void ShowSetupBoard(const std::optional<std::string>& text);
  void ShowScannedBoard(const std::optional<std::string>& text, char side);
  void DrawSetupPalettes(int row, int cell);
  void DrawBoardPalettes(int row, int cell);
  void DrawPalettes(int width, int height, bool down, int row, int cell);
  void ResetPositionView();
  void ResetBoardView(bool with_marks);

  // Config page (page_config.cpp).
  void FillConfigPage();
  void CFG_clrPaint(GtkWidget* sender, cairo_t* cr);
  void CFG_prvClick(GtkWidget* sender);
  void CFG_nxtClick(GtkWidget* sender);
  void EnableColourRow(int row);
  void CFG_saveClick(GtkWidget* sender);
  void DisableConfig();
  void EnableConfig();
  void SetConfigInputs(bool enabled);
  void ShowConnectionFailed();
  void ConnectionDone();

  // Signal trampolines: a GTK signal calls the member given as template argument.
  template <void (TForm1::*Method)(GtkWidget*)>
  static void on_click(GtkWidget* widget, gpointer self);
  template <void (TForm1::*Method)(GtkWidget*, cairo_t*)>
  static gboolean on_draw(GtkWidget* widget, cairo_t* cr, gpointer self);
  template <void (TForm1::*Method)(GtkWidget*, MouseButton, int, int)>
  static gboolean on_press(GtkWidget* widget, GdkEventButton* event, gpointer self);
  template <void (TForm1::*Method)(GtkWidget*)>
  void OnClick(GtkWidget* widget);
  template <void (TForm1::*Method)(GtkWidget*, cairo_t*)>
  void OnDraw(GtkWidget* widget);
  template <void (TForm1::*Method)(GtkWidget*, MouseButton, int, int)>
  void OnPress(GtkWidget* widget);

  int S(int value) const { return Scaled(value, scaling_); }

  // Window fields of its own.
  int State = 6;
  Bitmap PaletteW;
  Bitmap PaletteB;
  std::string BoardText = std::string(64, '.');
  std::array<int, 6> Colours{};
  char HeldPiece = '.';
  // A Save waits for the worker's connection attempt: the Config page's inputs stay disabled,
  // also when the page is entered again, until the outcome is dispatched.
  bool SaveWaiting = false;

  bool built_ = false;
  DpiScaling scaling_;

  GtkWidget* Form1 = nullptr;
  GtkWidget* ALL_Pages = nullptr;
  GtkWidget* POS_page = nullptr;
  GtkWidget* SET_page = nullptr;
  GtkWidget* BRD_page = nullptr;
  GtkWidget* CFG_page = nullptr;
  GtkWidget* ABT_page = nullptr;

  GtkWidget* POS_board = nullptr;
  GtkWidget* POS_letters = nullptr;
  GtkWidget* POS_numbers = nullptr;
  GtkWidget* POS_swap = nullptr;
  GtkWidget* POS_tomove = nullptr;
  GtkWidget* POS_message = nullptr;

  GtkWidget* SET_top = nullptr;
  GtkWidget* SET_pcsW = nullptr;
  GtkWidget* SET_board = nullptr;
  GtkWidget* SET_pcsB = nullptr;
  GtkWidget* SET_bot = nullptr;
  GtkWidget* SET_tomove = nullptr;
  GtkWidget* SET_message = nullptr;

  GtkWidget* BRD_board = nullptr;
  GtkWidget* BRD_letters = nullptr;
  GtkWidget* BRD_numbers = nullptr;
  GtkWidget* BRD_tomove = nullptr;
  GtkWidget* BRD_pcsW = nullptr;
  GtkWidget* BRD_pcsB = nullptr;
  GtkWidget* BRD_message = nullptr;

  GtkWidget* CFG_fail = nullptr;
  GtkWidget* CFG_time = nullptr;
  GtkWidget* CFG_wrong = nullptr;
  std::array<GtkWidget*, 6> CFG_clr{};  // swatches of rows 1..6 (N, P, E, B, K, L)
  std::array<GtkWidget*, 6> CFG_prv{};
  std::array<GtkWidget*, 6> CFG_nxt{};
  GtkWidget* CFG_check = nullptr;
  GtkWidget* CFG_poss = nullptr;
  GtkWidget* CFG_message = nullptr;
  GtkWidget* CFG_save = nullptr;
  GtkWidget* CFG_linktxt = nullptr;

  GtkWidget* ABT_name = nullptr;
  GtkWidget* ABT_ver = nullptr;
  GtkWidget* ABT_date = nullptr;
  GtkWidget* ABT_message = nullptr;
};
