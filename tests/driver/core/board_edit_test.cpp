#include "var/board_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct SquareCase {
  int x, y, height;
  bool flipped;
  int expected;
};

TEST(BoardEditTest, SquareUnderMouse) {
  const SquareCase cases[] = {
      {0, 0, 320, false, 1},       // a8 top-left
      {319, 319, 320, false, 64},  // h1 bottom-right
      {0, 0, 320, true, 64},       // turned: top-left edits text position 64
      {319, 319, 320, true, 1},
      {45, 0, 320, false, 2},      // b8
      {0, 40, 320, false, 9},      // a7
      {39, 39, 320, false, 1},     // last pixel of the first square
      {29, 29, 240, false, 1},     // Setup board, 30-pixel squares
      {30, 30, 240, false, 10},
      {295, 0, 300, false, 8},     // 1.25: 300 pixels high, 37 per square, 4 left over
      {297, 0, 300, false, 0},
      {0, 297, 300, false, 0},
      {-1, 5, 320, false, 0},
      {5, -1, 320, false, 0},
      {5, 5, 7, false, 0},         // too small for eight squares
  };
  for (const SquareCase& c : cases) {
    EXPECT_EQ(SquareUnderMouse(c.x, c.y, c.height, c.flipped), c.expected)
        << c.x << "," << c.y << " height " << c.height << (c.flipped ? " flipped" : "");
  }
}

TEST(BoardEditTest, PaletteCellsAndLetters) {
  EXPECT_EQ(PaletteCell(0, 30), 1);
  EXPECT_EQ(PaletteCell(29, 30), 1);
  EXPECT_EQ(PaletteCell(179, 30), 6);
  EXPECT_EQ(PaletteCell(180, 30), 0);  // below the sixth cell
  EXPECT_EQ(PaletteCell(-3, 30), 0);
  EXPECT_EQ(PaletteCell(5, 0), 0);
  EXPECT_EQ(PaletteLetter(1, 1), 'K');
  EXPECT_EQ(PaletteLetter(1, 3), 'R');
  EXPECT_EQ(PaletteLetter(2, 6), 'p');
  EXPECT_EQ(PaletteLetter(2, 0), '.');
  EXPECT_EQ(PaletteLetter(3, 1), '.');
  EXPECT_EQ(SelectionOf('B'), (PaletteSelection{1, 4}));
  EXPECT_EQ(SelectionOf('n'), (PaletteSelection{2, 5}));
  EXPECT_EQ(SelectionOf('.'), (PaletteSelection{1, 0}));
}

TEST(BoardEditTest, BoardPagePicksUpAndPutsDown) {
  std::string board = "rnbqkbnrpppppppp................................PPPPPPPPRNBQKBNR";
  char held = '.';

  // Left click on e2 picks the pawn up and frames it in the white palette.
  auto frame = BoardPageClick(board, held, 53, MouseButton::Left);
  EXPECT_EQ(held, 'P');
  EXPECT_EQ(board[52], '.');
  EXPECT_EQ(frame, (PaletteSelection{1, 6}));

  // Left click on e4 puts it down; nothing held, no frame.
  frame = BoardPageClick(board, held, 37, MouseButton::Left);
  EXPECT_EQ(held, '.');
  EXPECT_EQ(board[36], 'P');
  EXPECT_FALSE(frame);

  // Picking up from an empty square holds nothing and frames nothing; the next left click
  // picks up again.
  frame = BoardPageClick(board, held, 30, MouseButton::Left);
  EXPECT_EQ(held, '.');
  EXPECT_EQ(frame, (PaletteSelection{1, 0}));
  auto pieces = [&] { return 64 - std::count(board.begin(), board.end(), '.'); };
  const auto before_capture = pieces();
  BoardPageClick(board, held, 2, MouseButton::Left);
  EXPECT_EQ(held, 'n');

  // A held piece put on an occupied square replaces it: one piece fewer.
  BoardPageClick(board, held, 57, MouseButton::Left);  // the knight onto the a1 rook
  EXPECT_EQ(board[56], 'n');
  EXPECT_EQ(held, '.');
  EXPECT_EQ(pieces(), before_capture - 1);

  // The right button empties the square and keeps what is held.
  held = 'Q';
  EXPECT_FALSE(BoardPageClick(board, held, 1, MouseButton::Right));
  EXPECT_EQ(board[0], '.');
  EXPECT_EQ(held, 'Q');

  // Other buttons and bad squares change nothing.
  const std::string before = board;
  BoardPageClick(board, held, 9, MouseButton::Other);
  BoardPageClick(board, held, 0, MouseButton::Left);
  BoardPageClick(board, held, 65, MouseButton::Left);
  EXPECT_EQ(board, before);
  EXPECT_EQ(held, 'Q');
}

TEST(BoardEditTest, SetupBoardKeepsThePieceHeld) {
  std::string board(64, '.');
  EXPECT_TRUE(SetupBoardClick(board, 'k', 5, MouseButton::Left));
  EXPECT_TRUE(SetupBoardClick(board, 'k', 6, MouseButton::Left));
  EXPECT_EQ(board.substr(0, 8), "....kk..");
  EXPECT_TRUE(SetupBoardClick(board, 'k', 6, MouseButton::Right));
  EXPECT_EQ(board.substr(0, 8), "....k...");
  EXPECT_FALSE(SetupBoardClick(board, 'k', 7, MouseButton::Other));
  EXPECT_FALSE(SetupBoardClick(board, 'k', 65, MouseButton::Left));
  EXPECT_EQ(board.substr(0, 8), "....k...");
}

TEST(BoardEditTest, ColoursRunRound) {
  EXPECT_EQ(PreviousColour(0), 11);
  EXPECT_EQ(NextColour(11), 0);
  EXPECT_EQ(NextColour(4), 5);
  EXPECT_EQ(PreviousColour(4), 3);
}

TEST(BoardEditTest, RefusalsAlternate) {
  EXPECT_EQ(PositionRefusal(" "), "Board is not in the correct position...");
  EXPECT_EQ(PositionRefusal("Board is not in the correct position..."), "Board is still not correct...");
  EXPECT_EQ(PositionRefusal("Board is still not correct..."), "Board is not in the correct position...");
  EXPECT_EQ(SetupRefusal(" "), "Board is not in a legal position...");
  EXPECT_EQ(SetupRefusal("Board is not in a legal position..."), "Board is still not correct...");
  EXPECT_EQ(SetupRefusal("Board is still not correct..."), "Board is not in a legal position...");
}

TEST(BoardEditTest, CloseRefusalNamesTheGui) {
  EXPECT_EQ(CloseRefusal(0), "Deactivate the board in Arena to close");
  EXPECT_EQ(CloseRefusal(2), "Deactivate the board in LucasChess to close");
  EXPECT_EQ(CloseRefusal(4), "Deactivate the board in Fritz to close");
  EXPECT_EQ(CloseRefusal(5), "Deactivate the board in the GUI to close");
  EXPECT_TRUE(IsCloseRefusal(CloseRefusal(3)));
  EXPECT_FALSE(IsCloseRefusal("Deactivat"));
  EXPECT_FALSE(IsCloseRefusal(" "));
}

}  // namespace
