// Reading pixels of cairo image surfaces in the tests.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <ostream>

struct Argb {
  int a, r, g, b;
  bool operator==(const Argb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Argb& p) {
  return out << "(a " << p.a << ", " << p.r << ", " << p.g << ", " << p.b << ")";
}

// The pixel at (x, y), unpremultiplied; pictures without alpha read as opaque.
inline Argb PixelAt(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  const unsigned char* row =
      cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  const std::uint32_t value = reinterpret_cast<const std::uint32_t*>(row)[x];
  const bool has_alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  const int a = has_alpha ? static_cast<int>(value >> 24) : 255;
  auto channel = [&](int shift) {
    const int c = static_cast<int>((value >> shift) & 0xFF);
    return a == 0 ? 0 : (c * 255 + a / 2) / a;
  };
  return {a, channel(16), channel(8), channel(0)};
}

// Number of pixels in [left, right) x [top, bottom) that differ between the two surfaces.
inline int DifferingPixels(cairo_surface_t* one, cairo_surface_t* other, int left, int top,
                           int right, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (!(PixelAt(one, x, y) == PixelAt(other, x, y))) ++count;
  return count;
}

inline int Width(cairo_surface_t* s) { return cairo_image_surface_get_width(s); }
inline int Height(cairo_surface_t* s) { return cairo_image_surface_get_height(s); }
