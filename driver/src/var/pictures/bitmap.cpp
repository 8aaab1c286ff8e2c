/*
 * Creates, scales, fills and combines cairo image surfaces. Both whole-picture scalers go through
 * Resample and differ only in the filter, while FineResampleCells cuts a sheet into cells, scales
 * each through FineResample and puts it into place with PutPart. Functions that return a Bitmap
 * hand its ownership to the caller; plain surface pointers are only borrowed.
 */
#include "var/pictures/bitmap.h"

#include <algorithm>

namespace {

Bitmap Resample(cairo_surface_t* source, int width, int height, cairo_filter_t filter) {
  Bitmap result = CreateBitmap(width, height, cairo_image_surface_get_format(source));
  const int source_width = BitmapWidth(source), source_height = BitmapHeight(source);
  // A source without area would make the scale below divide by zero, so the result stays clear.
  if (source_width < 1 || source_height < 1) return result;
  cairo_t* cr = cairo_create(result.get());
  // The factors use the size the result really has, since CreateBitmap may have raised a width or
  // height to 1. A source 320 wide and a result 480 wide give 1.5.
  cairo_scale(cr, static_cast<double>(BitmapWidth(result.get())) / source_width,
              static_cast<double>(BitmapHeight(result.get())) / source_height);
  cairo_set_source_surface(cr, source, 0, 0);
  // Filter and extend mode belong to the pattern that cairo_set_source_surface has just made, so
  // they can only be set after it.
  cairo_pattern_set_filter(cairo_get_source(cr), filter);
  // Padding keeps the edges as opaque as the picture instead of fading them into nothing.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return result;
}

}  // namespace

Bitmap CreateBitmap(int width, int height, cairo_format_t format) {
  // Every format but RGB24 becomes ARGB32, so callers can pass on whatever format their source
  // reports.
  if (format != CAIRO_FORMAT_RGB24) format = CAIRO_FORMAT_ARGB32;
  return Bitmap(cairo_image_surface_create(format, std::max(width, 1), std::max(height, 1)));
}

int BitmapWidth(cairo_surface_t* bitmap) {
  return bitmap ? cairo_image_surface_get_width(bitmap) : 0;
}

int BitmapHeight(cairo_surface_t* bitmap) {
  return bitmap ? cairo_image_surface_get_height(bitmap) : 0;
}

Bitmap FineResample(cairo_surface_t* source, int width, int height) {
  return Resample(source, width, height, CAIRO_FILTER_BEST);
}

Bitmap FineResampleCells(cairo_surface_t* source, const CellGrid& grid) {
  const cairo_format_t format = cairo_image_surface_get_format(source);
  Bitmap result = CreateBitmap(grid.width(), grid.height(), format);
  // The grid holds edges, not cells: three column edges bound two columns. An empty list gives -1
  // and ends at the test below.
  const int columns = static_cast<int>(grid.columns.size()) - 1;
  const int rows = static_cast<int>(grid.rows.size()) - 1;
  if (columns < 1 || rows < 1) return result;
  // Whole pixels only: a sheet 485 wide with 12 columns has cells of 40, and its last 5 pixels are
  // not used.
  const int cell_width = BitmapWidth(source) / columns, cell_height = BitmapHeight(source) / rows;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // The cell alone, so that the filter sees nothing of its neighbours.
      Bitmap cell = CreateBitmap(cell_width, cell_height, format);
      PutPart(cell.get(), 0, 0, source,
              {column * cell_width, row * cell_height, (column + 1) * cell_width, (row + 1) * cell_height},
              PutMode::Replace);
      // Neighbouring cells share an edge, so cells of unequal size still meet without gap or
      // overlap.
      const SpriteRect target{grid.columns[column], grid.rows[row], grid.columns[column + 1],
                              grid.rows[row + 1]};
      // Resampling would raise an empty size to one pixel, so such a cell is left out.
      if (target.empty()) continue;
      Bitmap scaled = FineResample(cell.get(), target.width(), target.height());
      PutPart(result.get(), target.left, target.top, scaled.get(),
              {0, 0, target.width(), target.height()}, PutMode::Replace);
    }
  }
  return result;
}

Bitmap Stretch(cairo_surface_t* source, int width, int height) {
  return Resample(source, width, height, CAIRO_FILTER_BILINEAR);
}

void FillBitmap(cairo_surface_t* bitmap, unsigned int argb) {
  cairo_t* cr = cairo_create(bitmap);
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                        (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
  // SOURCE writes the alpha too, so a transparent colour clears the bitmap instead of leaving the
  // old pixels visible.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
}

void PutPart(cairo_surface_t* target, int x, int y, cairo_surface_t* source, SpriteRect part,
             PutMode mode) {
  if (!target || !source || part.empty()) return;
  cairo_t* cr = cairo_create(target);
  // The clip limits the paint to the part's size; without it the rest of the source would be drawn
  // as well, and Replace would overwrite the whole target.
  cairo_rectangle(cr, x, y, part.width(), part.height());
  cairo_clip(cr);
  // The source is shifted so that the part's corner falls on (x, y): with part.left 80 and x 10
  // the shift is -70, which brings source pixel 80 to target pixel 10.
  cairo_set_source_surface(cr, source, x - part.left, y - part.top);
  cairo_set_operator(cr, mode == PutMode::Replace ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
  cairo_paint(cr);
  cairo_destroy(cr);
}
