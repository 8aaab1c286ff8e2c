#include "var/pictures/board_bitmaps.h"

#include "var/pictures/embedded_pictures.h"

// Never destroyed: the host's thread may still draw a page while another thread exits.
Bitmap& PiecesBmp = *new Bitmap;
Bitmap& PiecesSmallBmp = *new Bitmap;
Bitmap& ToMoveBmp = *new Bitmap;
Bitmap& LettersBmp = *new Bitmap;
Bitmap& NumbersBmp = *new Bitmap;
Bitmap& MovesBmp = *new Bitmap;

void CreateBoardBitmaps(const DpiScaling& scaling) {
  // The sheets of cells are resampled cell by cell: resampled as a whole, the selection
  // frame's red would reach into the pawns beside it at most scales.
  PiecesBmp = LoadResourceSheet("PNG_PIECES", PieceSpriteGrid(40, scaling));
  PiecesSmallBmp = LoadResourceSheet("PNG_PIECES", PieceSpriteGrid(30, scaling));
  ToMoveBmp = LoadResourceSheet("PNG_TOMOVE", SheetGrid(2, 1, 40, 10, scaling));
  LettersBmp = LoadResourceBitmap("PNG_LETTERS", 0, 0, scaling);
  NumbersBmp = LoadResourceBitmap("PNG_NUMBERS", 0, 0, scaling);
  MovesBmp = LoadResourceSheet("PNG_MOVES", SheetGrid(12, 1, 40, 40, scaling));
}

void FreeBoardBitmaps() {
  PiecesBmp.reset();
  PiecesSmallBmp.reset();
  ToMoveBmp.reset();
  LettersBmp.reset();
  NumbersBmp.reset();
  MovesBmp.reset();
}
