// The PNG pictures embedded in the library, by name ("PNG_BOARD", "FPG_SWAP", "ICON", ...).
// GUI thread only.
#pragma once

#include <string_view>

#include "var/pictures/bitmap.h"
#include "var/scale.h"

// The picture at its own size; null when the library holds no such picture or it does not
// decode.
Bitmap DecodeResourcePng(std::string_view name);

// The picture, finely resampled to width x height (0 = the picture's own), each scaled for the
// screen. A missing picture gives a clear bitmap of that size, so that callers always draw.
Bitmap LoadResourceBitmap(std::string_view name, int width, int height,
                          const DpiScaling& scaling);

// A picture made of equal cells (the piece sprite, the mark cells, the side markers), finely
// resampled cell by cell onto `grid` (FineResampleCells). A missing picture gives a clear bitmap
// of the grid's size.
Bitmap LoadResourceSheet(std::string_view name, const CellGrid& grid);
