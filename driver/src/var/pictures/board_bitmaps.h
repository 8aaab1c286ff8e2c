// The bitmaps every board view and page draws from, made from the embedded pictures by the
// first driver start and kept until a stop frees them. GUI thread only.
#pragma once

#include "var/pictures/bitmap.h"
#include "var/scale.h"

extern Bitmap& PiecesBmp;       // pieces and the selection frame on 40-pixel squares
extern Bitmap& PiecesSmallBmp;  // the same on 30-pixel squares (set-up board and palettes)
extern Bitmap& ToMoveBmp;       // side-to-move markers: left half White, right half Black
extern Bitmap& LettersBmp;      // file letters of a turned board
extern Bitmap& NumbersBmp;      // rank numbers of a turned board
extern Bitmap& MovesBmp;        // the twelve square-mark cells

void CreateBoardBitmaps(const DpiScaling& scaling);
void FreeBoardBitmaps();
