// The editing rules of the window's boards and palettes, apart from any widget: which square or
// palette cell lies under the mouse, what a click does to the page's board text and the held
// piece, how the colour arrows run round, and the refusal texts of the pages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class MouseButton { Left, Right, Other };

// Board-text position 1..64 under the point (x, y) of a board widget `height` pixels high,
// turned round when `flipped`; 0 for a point outside the eight squares (the pixels left over
// when the height is not a multiple of 8, or a negative coordinate).
int SquareUnderMouse(int x, int y, int height, bool flipped);

// Palette cell 1..6 under a point `along` pixels down (Setup) or across (Board) a palette whose
// cells are `cell_side` pixels; 0 below the sixth cell or outside.
int PaletteCell(int along, int cell_side);

// The piece of cell 1..6 of palette `tag` (1 white "KQRBNP", 2 black "kqrbnp"); '.' otherwise.
char PaletteLetter(int tag, int cell);

// The palette frame that shows `piece` as held: row 1 white or 2 black, cell 1..6; cell 0 (no
// frame) for an empty square.
struct PaletteSelection {
  int row = 1;
  int cell = 0;
  bool operator==(const PaletteSelection&) const = default;
};
PaletteSelection SelectionOf(char piece);

// A click on square n (1..64) of the Board page: the right button empties the square; the left
// button puts a held piece down (replacing what stands there) or picks the square's piece up.
// Returns the palette frame to draw after a pick-up, none otherwise.
std::optional<PaletteSelection> BoardPageClick(std::string& board, char& held, int n,
                                               MouseButton button);

// A click on square n of the Setup board: the right button empties it, the left one places the
// held piece, which stays held. Returns whether the click was one of the two buttons.
bool SetupBoardClick(std::string& board, char held, int n, MouseButton button);

// The Config page's colour arrows: 0..11 running round in both directions.
int NextColour(int colour);
int PreviousColour(int colour);

// The Position page's message after a refused OK, alternating with the one shown.
std::string PositionRefusal(std::string_view shown);
// The Setup page's message after a refused OK, alternating likewise.
std::string SetupRefusal(std::string_view shown);

// "Deactivate the board in <GUI> to close", and the test that a label shows it.
std::string CloseRefusal(std::int32_t host_kind);
bool IsCloseRefusal(std::string_view text);
