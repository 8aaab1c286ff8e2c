// Bitmaps of the board pictures: cairo image surfaces owned through a unique pointer, and the
// few operations the views and the window compose them with. GUI thread only.
#pragma once

#include <cairo.h>

#include <memory>

#include "var/view_layout.h"

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Bitmap = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// A clear bitmap; a size below 1 counts as 1.
Bitmap CreateBitmap(int width, int height, cairo_format_t format = CAIRO_FORMAT_ARGB32);

int BitmapWidth(cairo_surface_t* bitmap);
int BitmapHeight(cairo_surface_t* bitmap);

// A copy of `source` at the given size, finely resampled; same format as the source.
Bitmap FineResample(cairo_surface_t* source, int width, int height);

// A copy of `source`, taken as a sheet of equal cells, at the size of `grid` with every cell
// finely resampled on its own into its grid cell: no pixel of one cell reaches another.
Bitmap FineResampleCells(cairo_surface_t* source, const CellGrid& grid);

// A copy of `source` at the given size, simply stretched.
Bitmap Stretch(cairo_surface_t* source, int width, int height);

// Fills the whole bitmap with a 32-bit ARGB colour.
void FillBitmap(cairo_surface_t* bitmap, unsigned int argb);

enum class PutMode { Replace, Blend };

// Puts the part `part` of `source` onto `target` with its top-left corner at (x, y),
// replacing the pixels there or blending by alpha. An empty part puts nothing.
void PutPart(cairo_surface_t* target, int x, int y, cairo_surface_t* source, SpriteRect part,
             PutMode mode);
