#include "var/pictures/board_bitmaps.h"

#include "var/pictures/embedded_pictures.h"

Bitmap PiecesBmp;
Bitmap PiecesSmallBmp;
Bitmap ToMoveBmp;
Bitmap LettersBmp;
Bitmap NumbersBmp;
Bitmap MovesBmp;

void CreateBoardBitmaps(const DpiScaling& scaling) {
  PiecesBmp = LoadResourceBitmap("PNG_PIECES", 0, 0, scaling);
  PiecesSmallBmp = LoadResourceBitmap("PNG_PIECES", 210, 60, scaling);
  ToMoveBmp = LoadResourceBitmap("PNG_TOMOVE", 0, 0, scaling);
  LettersBmp = LoadResourceBitmap("PNG_LETTERS", 0, 0, scaling);
  NumbersBmp = LoadResourceBitmap("PNG_NUMBERS", 0, 0, scaling);
  MovesBmp = LoadResourceBitmap("PNG_MOVES", 0, 0, scaling);
}

void FreeBoardBitmaps() {
  PiecesBmp.reset();
  PiecesSmallBmp.reset();
  ToMoveBmp.reset();
  LettersBmp.reset();
  NumbersBmp.reset();
  MovesBmp.reset();
}
