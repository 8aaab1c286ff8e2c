/*
 * Turns mouse points into square and cell numbers and applies clicks to a 64-character board text
 * that the caller owns. No state is kept here: the board, the held piece and the message on show
 * are passed in with each call. A square number of 0 means no square, and both click functions
 * turn it away, so the result of SquareUnderMouse can go straight into them.
 */
#include "var/board_edit.h"

#include <string>

#include "thread/host_state.h"

namespace {

constexpr std::string_view white_palette = "KQRBNP";
constexpr std::string_view black_palette = "kqrbnp";
constexpr int palette_cells = 6;
constexpr int colour_count = 12;

constexpr std::string_view not_correct = "Board is not in the correct position...";
constexpr std::string_view not_legal = "Board is not in a legal position...";
constexpr std::string_view still_not_correct = "Board is still not correct...";

bool valid_square(int n) { return n >= 1 && n <= 64; }

}  // namespace

int SquareUnderMouse(int x, int y, int height, bool flipped) {
  const int w = height / 8;
  // A height below 8 gives w = 0 and would divide by zero. Negative coordinates must go before the
  // division, because -5 / 40 truncates to 0 and would pass for the first column.
  if (w <= 0 || x < 0 || y < 0) return 0;
  const int column = x / w;
  const int row = y / w;
  if (column >= 8 || row >= 8) return 0;
  const int n = column + row * 8 + 1;
  // Turning the board swaps 1 with 64 and 2 with 63, so the two numbers of a square add up to 65.
  return flipped ? 65 - n : n;
}

int PaletteCell(int along, int cell_side) {
  if (cell_side <= 0 || along < 0) return 0;
  const int cell = along / cell_side + 1;
  return cell <= palette_cells ? cell : 0;
}

char PaletteLetter(int tag, int cell) {
  if (cell < 1 || cell > palette_cells) return '.';
  if (tag == 1) return white_palette[cell - 1];
  if (tag == 2) return black_palette[cell - 1];
  return '.';
}

PaletteSelection SelectionOf(char piece) {
  if (auto i = white_palette.find(piece); i != std::string_view::npos)
    return {1, static_cast<int>(i) + 1};
  if (auto i = black_palette.find(piece); i != std::string_view::npos)
    return {2, static_cast<int>(i) + 1};
  return {1, 0};
}

std::optional<PaletteSelection> BoardPageClick(std::string& board, char& held, int n,
                                               MouseButton button) {
  if (!valid_square(n) || board.size() != 64) return std::nullopt;
  char& square = board[n - 1];
  // Emptying a square leaves the held piece in hand.
  if (button == MouseButton::Right) {
    square = '.';
    return std::nullopt;
  }
  if (button != MouseButton::Left) return std::nullopt;
  if (held != '.') {
    square = held;
    held = '.';
    return std::nullopt;
  }
  // Picking up from an empty square leaves held at '.', and SelectionOf then gives cell 0, which
  // removes the frame.
  held = square;
  square = '.';
  return SelectionOf(held);
}

bool SetupBoardClick(std::string& board, char held, int n, MouseButton button) {
  if (!valid_square(n) || board.size() != 64) return false;
  if (button == MouseButton::Right) {
    board[n - 1] = '.';
    return true;
  }
  if (button != MouseButton::Left) return false;
  board[n - 1] = held;
  return true;
}

// A colour out of range also lands inside it: 11 and -1 both lead to 0 here, while PreviousColour
// takes 0 and 12 to 11.
int NextColour(int colour) { return colour >= colour_count - 1 || colour < 0 ? 0 : colour + 1; }

int PreviousColour(int colour) {
  return colour <= 0 || colour >= colour_count ? colour_count - 1 : colour - 1;
}

std::string PositionRefusal(std::string_view shown) {
  return std::string(shown == not_correct ? still_not_correct : not_correct);
}

std::string SetupRefusal(std::string_view shown) {
  return std::string(shown == not_legal ? still_not_correct : not_legal);
}

std::string CloseRefusal(std::int32_t host_kind) {
  return std::string("Deactivate the board in ") + GuiName(host_kind) + " to close";
}

// The 10 is the length of "Deactivate", the word CloseRefusal begins with, so the two must change
// together. A shorter text is compared as it is and fails.
bool IsCloseRefusal(std::string_view text) { return text.substr(0, 10) == "Deactivate"; }
