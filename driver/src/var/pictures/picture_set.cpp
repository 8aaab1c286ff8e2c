/*
 * Creates the bitmaps before the views that draw from them, frees them in reverse, and takes
 * PositionView as the sign that they exist.
 */
#include "var/pictures/picture_set.h"

#include "var/pictures/board_bitmaps.h"
#include "var/pictures/board_view.h"

void CreatePictures(const DpiScaling& scaling) {
  CreateBoardBitmaps(scaling);
  CreateBoardViews(scaling);
}

void ReleasePictures() {
  FreeBoardViews();
  FreeBoardBitmaps();
}

bool PicturesCreated() {
  return PositionView != nullptr;
}
