// Draws the driver's pictures at build time: `make_pictures <output folder>` writes one PNG per
// picture and pictures.gresource.xml, the list that glib-compile-resources embeds.
//
// The pieces are the chess glyphs of the system font "DejaVu Sans"; everything else is drawn
// from cairo paths, or pixel by pixel where the runtime and the tests rely on exact values
// (board squares, mark cells, the selection frame).
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Rgb {
  int r, g, b;
};

constexpr int kCell = 40;
constexpr const char* kChessFont = "DejaVu Sans";
constexpr const char* kFontPackage = "fonts-dejavu-core";

// Light and dark squares of the wooden board and of the grey e-board.
constexpr Rgb kWoodLight{240, 217, 181}, kWoodDark{181, 136, 99};
constexpr Rgb kGreyLight{220, 220, 220}, kGreyDark{160, 160, 160};
constexpr Rgb kMarkerRed{255, 0, 0};
constexpr Rgb kLabelGrey{64, 64, 64};
constexpr Rgb kSymbolBlue{40, 80, 150}, kSymbolEdge{20, 40, 80};

// Colours of the twelve square marks, index 0 to 11; the driver's settings name them by index.
constexpr Rgb kMarkColours[12] = {
    {183, 0, 0},   {255, 0, 0},     {243, 136, 171}, {0, 128, 0},
    {0, 210, 0},   {134, 240, 117}, {0, 0, 160},     {0, 0, 255},
    {129, 183, 211}, {130, 72, 56}, {255, 127, 39},  {255, 217, 64}};

// The pieces in the sprite's column order: king, queen, bishop, knight, rook, pawn.
constexpr char32_t kSolidGlyphs[6] = {0x265A, 0x265B, 0x265D, 0x265E, 0x265C, 0x265F};
constexpr char32_t kOutlineGlyphs[6] = {0x2654, 0x2655, 0x2657, 0x2658, 0x2656, 0x2659};

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "make_pictures: %s\n", message.c_str());
  std::exit(1);
}

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

// Writes one pixel exactly, premultiplied as cairo stores it.
void PutPixel(cairo_surface_t* surface, int x, int y, Rgb c, int alpha) {
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  auto premultiply = [alpha](int v) { return static_cast<std::uint32_t>((v * alpha + 127) / 255); };
  auto* pixel = reinterpret_cast<std::uint32_t*>(data + y * stride) + x;
  *pixel = (static_cast<std::uint32_t>(alpha) << 24) | (premultiply(c.r) << 16) |
           (premultiply(c.g) << 8) | premultiply(c.b);
}

// Runs `put` for direct pixel writes between cairo's own drawing.
void WritePixels(cairo_surface_t* surface, const std::function<void()>& put) {
  cairo_surface_flush(surface);
  put();
  cairo_surface_mark_dirty(surface);
}

std::string Utf8(char32_t code) {
  std::string text;
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
  return text;
}

std::string CodeName(char32_t code) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
  return name;
}

// The one glyph of `text` in the current font, at the origin. Fails the build when the font
// has no such glyph: fontconfig would otherwise hand us a font that draws an empty box.
cairo_glyph_t GlyphOf(cairo_t* cr, const std::string& text, const std::string& what) {
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  const cairo_status_t status = cairo_scaled_font_text_to_glyphs(
      cairo_get_scaled_font(cr), 0, 0, text.c_str(), static_cast<int>(text.size()), &glyphs,
      &count, nullptr, nullptr, nullptr);
  if (status != CAIRO_STATUS_SUCCESS || count != 1 || glyphs[0].index == 0) {
    cairo_glyph_free(glyphs);
    Fail("the font \"" + std::string(kChessFont) + "\" has no glyph for " + what +
         "; install " + kFontPackage + " (fc-match \"" + kChessFont + "\" must find it)");
  }
  cairo_glyph_t glyph = glyphs[0];
  cairo_glyph_free(glyphs);
  cairo_text_extents_t ink;
  cairo_glyph_extents(cr, &glyph, 1, &ink);
  if (ink.width <= 0 || ink.height <= 0) Fail("the glyph for " + what + " draws nothing");
  return glyph;
}

cairo_text_extents_t InkOf(cairo_t* cr, cairo_glyph_t glyph) {
  cairo_text_extents_t ink;
  cairo_glyph_extents(cr, &glyph, 1, &ink);
  return ink;
}

// Fills `glyph` with its ink centred horizontally on `centre_x`, its origin on `baseline`.
void FillGlyph(cairo_t* cr, cairo_glyph_t glyph, double centre_x, double baseline,
               const cairo_text_extents_t& placement) {
  glyph.x = centre_x - placement.x_bearing - placement.width / 2;
  glyph.y = baseline;
  cairo_new_path(cr);
  cairo_glyph_path(cr, &glyph, 1);
  cairo_fill(cr);
}

// Baseline that centres the union of the glyphs' ink vertically in a band of `height` pixels.
double CentredBaseline(cairo_t* cr, const std::vector<cairo_glyph_t>& glyphs, double top,
                       double height) {
  double ink_top = 0, ink_bottom = 0;
  for (const cairo_glyph_t& glyph : glyphs) {
    const cairo_text_extents_t ink = InkOf(cr, glyph);
    ink_top = std::min(ink_top, ink.y_bearing);
    ink_bottom = std::max(ink_bottom, ink.y_bearing + ink.height);
  }
  return std::round(top + (height - (ink_bottom - ink_top)) / 2 - ink_top);
}

void SelectChessFont(cairo_t* cr, double size, cairo_font_weight_t weight) {
  cairo_select_font_face(cr, kChessFont, CAIRO_FONT_SLANT_NORMAL, weight);
  cairo_set_font_size(cr, size);
}

// Font size at which the largest chess glyph fits a box of `box` pixels.
double ChessFontSize(cairo_t* cr, double box) {
  constexpr double probe = 100;
  SelectChessFont(cr, probe, CAIRO_FONT_WEIGHT_NORMAL);
  double largest = 0;
  for (char32_t code : kSolidGlyphs) {
    const cairo_text_extents_t ink = InkOf(cr, GlyphOf(cr, Utf8(code), CodeName(code)));
    largest = std::max({largest, ink.width, ink.height});
  }
  for (char32_t code : kOutlineGlyphs) GlyphOf(cr, Utf8(code), CodeName(code));
  return probe * box / largest;
}

void DrawCheckerboard(cairo_surface_t* surface, Rgb light, Rgb dark) {
  WritePixels(surface, [&] {
    for (int y = 0; y < 8 * kCell; ++y)
      for (int x = 0; x < 8 * kCell; ++x)
        PutPixel(surface, x, y, ((x / kCell + y / kCell) % 2 == 0) ? light : dark, 255);
  });
}

void DrawBoard(cairo_t*, cairo_surface_t* surface) {
  DrawCheckerboard(surface, kWoodLight, kWoodDark);
}

void DrawGreyBoard(cairo_t*, cairo_surface_t* surface) {
  DrawCheckerboard(surface, kGreyLight, kGreyDark);
}

// Column 7 of the sprite: a red frame 3 pixels wide, in row 2 with a red dot in the middle.
void DrawMarkerCells(cairo_surface_t* surface) {
  const int left = 6 * kCell;
  WritePixels(surface, [&] {
    for (int row = 0; row < 2; ++row)
      for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
          const int edge = std::min({x, y, kCell - 1 - x, kCell - 1 - y});
          const double dx = x + 0.5 - kCell / 2.0, dy = y + 0.5 - kCell / 2.0;
          const bool dot = row == 1 && dx * dx + dy * dy <= 36.0;
          if (edge < 3 || dot) PutPixel(surface, left + x, row * kCell + y, kMarkerRed, 255);
        }
  });
}

void DrawPieces(cairo_t* cr, cairo_surface_t* surface) {
  SelectChessFont(cr, ChessFontSize(cr, 34), CAIRO_FONT_WEIGHT_NORMAL);
  std::vector<cairo_glyph_t> solid, outline;
  for (int i = 0; i < 6; ++i) {
    solid.push_back(GlyphOf(cr, Utf8(kSolidGlyphs[i]), CodeName(kSolidGlyphs[i])));
    outline.push_back(GlyphOf(cr, Utf8(kOutlineGlyphs[i]), CodeName(kOutlineGlyphs[i])));
  }
  for (int row = 0; row < 2; ++row) {
    const double baseline = CentredBaseline(cr, solid, row * kCell, kCell);
    for (int i = 0; i < 6; ++i) {
      const double centre = i * kCell + kCell / 2.0;
      const cairo_text_extents_t placement = InkOf(cr, solid[i]);
      if (row == 0) {
        // White: a white body inside the black outline glyph.
        cairo_set_source_rgb(cr, 1, 1, 1);
        FillGlyph(cr, solid[i], centre, baseline, placement);
        cairo_set_source_rgb(cr, 0, 0, 0);
        FillGlyph(cr, outline[i], centre, baseline, placement);
      } else {
        // Black: the solid glyph with a thin light edge, so it stands out on dark squares.
        solid[i].x = centre - placement.x_bearing - placement.width / 2;
        solid[i].y = baseline;
        cairo_new_path(cr);
        cairo_glyph_path(cr, &solid[i], 1);
        cairo_set_source_rgba(cr, 0.92, 0.92, 0.92, 0.9);
        cairo_set_line_width(cr, 1.6);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
      }
    }
  }
  DrawMarkerCells(surface);
}

void RoundedRectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Left half: White to move; right half: Black to move.
void DrawToMove(cairo_t* cr, cairo_surface_t*) {
  const Rgb fills[2] = {{255, 255, 255}, {40, 40, 40}};
  for (int half = 0; half < 2; ++half) {
    RoundedRectangle(cr, half * 40 + 0.5, 0.5, 39, 9, 3);
    SetColour(cr, fills[half]);
    cairo_fill_preserve(cr);
    SetColour(cr, {128, 128, 128});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

// One label per 40 pixels along the strip, centred; `across` is the strip's short side.
void DrawLabels(cairo_t* cr, const std::string& labels, bool vertical, int across) {
  SelectChessFont(cr, 11, CAIRO_FONT_WEIGHT_BOLD);
  std::vector<cairo_glyph_t> glyphs;
  for (char label : labels) glyphs.push_back(GlyphOf(cr, std::string(1, label), std::string(1, label)));
  SetColour(cr, kLabelGrey);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const cairo_text_extents_t ink = InkOf(cr, glyphs[i]);
    if (vertical) {
      const double baseline = std::round(i * kCell + (kCell + ink.height) / 2 -
                                         (ink.y_bearing + ink.height));
      FillGlyph(cr, glyphs[i], across / 2.0, baseline, ink);
    } else {
      const double baseline = CentredBaseline(cr, glyphs, 0, across);
      FillGlyph(cr, glyphs[i], i * kCell + kCell / 2.0, baseline, ink);
    }
  }
}

// The file letters of a turned board.
void DrawLetters(cairo_t* cr, cairo_surface_t*) {
  DrawLabels(cr, "hgfedcba", false, 14);
}

// The rank numbers of a turned board, 1 at the top, on white.
void DrawNumbers(cairo_t* cr, cairo_surface_t*) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  DrawLabels(cr, "12345678", true, 14);
}

// Twelve mark cells: a clear outer ring of 1 pixel, an opaque ring of 2 pixels and the inside
// at half opacity, all in the cell's colour.
void DrawMoves(cairo_t*, cairo_surface_t* surface) {
  WritePixels(surface, [&] {
    for (int k = 0; k < 12; ++k)
      for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
          const int edge = std::min({x, y, kCell - 1 - x, kCell - 1 - y});
          if (edge == 0) continue;
          PutPixel(surface, k * kCell + x, y, kMarkColours[k], edge <= 2 ? 255 : 128);
        }
  });
}

void FillSymbol(cairo_t* cr) {
  SetColour(cr, kSymbolBlue);
  cairo_fill_preserve(cr);
  SetColour(cr, kSymbolEdge);
  cairo_set_line_width(cr, 5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// An arrow pointing right, from `x0` to `x1` at height `y`, with a shaft `shaft` thick.
void ArrowPath(cairo_t* cr, double x0, double x1, double y, double shaft, double head) {
  const double neck = x1 - head;
  cairo_move_to(cr, x0, y - shaft / 2);
  cairo_line_to(cr, neck, y - shaft / 2);
  cairo_line_to(cr, neck, y - head * 0.75);
  cairo_line_to(cr, x1, y);
  cairo_line_to(cr, neck, y + head * 0.75);
  cairo_line_to(cr, neck, y + shaft / 2);
  cairo_line_to(cr, x0, y + shaft / 2);
  cairo_close_path(cr);
}

void DrawArrowRight(cairo_t* cr, cairo_surface_t*) {
  ArrowPath(cr, 14, 114, 64, 36, 50);
  FillSymbol(cr);
}

void DrawArrowLeft(cairo_t* cr, cairo_surface_t*) {
  cairo_translate(cr, 128, 0);
  cairo_scale(cr, -1, 1);
  DrawArrowRight(cr, nullptr);
}

// A circular arrow of about 300 degrees with its head at the end, turning clockwise.
void DrawRotate(cairo_t* cr, cairo_surface_t*) {
  const double cx = 64, cy = 66, radius = 40, thickness = 18;
  const double start = -M_PI / 2 + 0.5, end = start + 300.0 * M_PI / 180.0;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius + thickness / 2, start, end);
  cairo_arc_negative(cr, cx, cy, radius - thickness / 2, end, start);
  cairo_close_path(cr);
  FillSymbol(cr);
  // The head: a triangle across the ring at the start, pointing back against the turn.
  const double ux = std::cos(start), uy = std::sin(start);  // outward
  const double tx = std::sin(start), ty = -std::cos(start);  // against the turn
  const double base_x = cx + radius * ux, base_y = cy + radius * uy;
  cairo_new_path(cr);
  cairo_move_to(cr, base_x + 26 * ux, base_y + 26 * uy);
  cairo_line_to(cr, base_x + 28 * tx, base_y + 28 * ty);
  cairo_line_to(cr, base_x - 26 * ux, base_y - 26 * uy);
  cairo_close_path(cr);
  FillSymbol(cr);
}

// Two opposed arrows: right along the top, left along the bottom.
void DrawSwap(cairo_t* cr, cairo_surface_t*) {
  ArrowPath(cr, 14, 114, 40, 20, 34);
  FillSymbol(cr);
  cairo_save(cr);
  cairo_translate(cr, 128, 0);
  cairo_scale(cr, -1, 1);
  ArrowPath(cr, 14, 114, 88, 20, 34);
  cairo_restore(cr);
  FillSymbol(cr);
}

// The window's icon: a black knight on a light square.
void DrawIcon(cairo_t* cr, cairo_surface_t*) {
  RoundedRectangle(cr, 1, 1, 46, 46, 6);
  SetColour(cr, kWoodLight);
  cairo_fill_preserve(cr);
  SetColour(cr, kWoodDark);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  SelectChessFont(cr, ChessFontSize(cr, 38), CAIRO_FONT_WEIGHT_NORMAL);
  const cairo_glyph_t knight = GlyphOf(cr, Utf8(kSolidGlyphs[3]), CodeName(kSolidGlyphs[3]));
  cairo_set_source_rgb(cr, 0, 0, 0);
  FillGlyph(cr, knight, 24, CentredBaseline(cr, {knight}, 0, 48), InkOf(cr, knight));
}

struct PictureRecipe {
  const char* name;
  int width;
  int height;
  cairo_format_t format;  // RGB24 pictures are written without an alpha channel
  void (*draw)(cairo_t*, cairo_surface_t*);
};

constexpr PictureRecipe kPictures[] = {
    {"PNG_BOARD", 320, 320, CAIRO_FORMAT_RGB24, DrawBoard},
    {"PNG_DGT", 320, 320, CAIRO_FORMAT_RGB24, DrawGreyBoard},
    {"PNG_PIECES", 280, 80, CAIRO_FORMAT_ARGB32, DrawPieces},
    {"PNG_TOMOVE", 80, 10, CAIRO_FORMAT_ARGB32, DrawToMove},
    {"PNG_LETTERS", 320, 14, CAIRO_FORMAT_ARGB32, DrawLetters},
    {"PNG_NUMBERS", 14, 320, CAIRO_FORMAT_RGB24, DrawNumbers},
    {"PNG_MOVES", 480, 40, CAIRO_FORMAT_ARGB32, DrawMoves},
    {"FPG_LEFT", 128, 128, CAIRO_FORMAT_ARGB32, DrawArrowLeft},
    {"FPG_RIGHT", 128, 128, CAIRO_FORMAT_ARGB32, DrawArrowRight},
    {"FPG_ROTATE", 128, 128, CAIRO_FORMAT_ARGB32, DrawRotate},
    {"FPG_SWAP", 128, 128, CAIRO_FORMAT_ARGB32, DrawSwap},
    {"ICON", 48, 48, CAIRO_FORMAT_ARGB32, DrawIcon},
};

void WritePicture(const PictureRecipe& recipe, const std::string& folder) {
  cairo_surface_t* surface = cairo_image_surface_create(recipe.format, recipe.width, recipe.height);
  cairo_t* cr = cairo_create(surface);
  recipe.draw(cr, surface);
  cairo_surface_flush(surface);
  const std::string path = folder + "/" + recipe.name + ".png";
  cairo_status_t status = cairo_status(cr);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    Fail(std::string("cannot write ") + path + ": " + cairo_status_to_string(status));
}

void WriteResourceList(const std::string& folder) {
  const std::string path = folder + "/pictures.gresource.xml";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gresources>\n"
      << "  <gresource prefix=\"/velqel\">\n";
  for (const PictureRecipe& recipe : kPictures)
    out << "    <file alias=\"" << recipe.name << "\">" << recipe.name << ".png</file>\n";
  out << "  </gresource>\n</gresources>\n";
  if (!out.flush()) Fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) Fail("usage: make_pictures <output folder>");
  const std::string folder = argv[1];
  for (const PictureRecipe& recipe : kPictures) WritePicture(recipe, folder);
  WriteResourceList(folder);
  return 0;
}
