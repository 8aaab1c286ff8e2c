#include "imagereg/image_registry.h"

#include <cstdint>
#include <map>
#include <string>

#include "var/pictures/embedded_pictures.h"

namespace {

struct ButtonImage {
  const char* picture;
  const char* image_name;
};

constexpr ButtonImage kButtonImages[] = {
    {"FPG_ROTATE", "velimg.rotate"},
    {"FPG_SWAP", "velimg.swap"},
    {"FPG_LEFT", "velimg.arrowL"},
    {"FPG_RIGHT", "velimg.arrowR"},
};

std::map<std::string, Bitmap, std::less<>>& Registry() {
  // Never destroyed: the host's thread may still draw a button while another thread exits.
  static auto& images = *new std::map<std::string, Bitmap, std::less<>>;
  return images;
}

// Masks the key colour. The whole stored pixel is compared, alpha included, so that a clear
// key never takes opaque pixels of the same colour with it.
void MaskKeyColour(cairo_surface_t* image) {
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const std::uint32_t key = *reinterpret_cast<const std::uint32_t*>(data);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x)
      if (row[x] == key) row[x] = 0;
  }
  cairo_surface_mark_dirty(image);
}

}  // namespace

void RegisterResourceImage(std::string_view name, std::string_view image_name, int size) {
  if (size < 1) return;
  Bitmap picture = DecodeResourcePng(name);
  if (!picture) return;
  // Resampled onto a picture with alpha, which a mask needs even when the source has none.
  Bitmap image = CreateBitmap(size, size, CAIRO_FORMAT_ARGB32);
  PutPart(image.get(), 0, 0, FineResample(picture.get(), size, size).get(), {0, 0, size, size},
          PutMode::Replace);
  MaskKeyColour(image.get());
  Registry().insert_or_assign(std::string(image_name), std::move(image));
}

void RegisterButtonImages(const DpiScaling& scaling) {
  for (const ButtonImage& button : kButtonImages)
    RegisterResourceImage(button.picture, button.image_name, ButtonImageSize(scaling));
}

cairo_surface_t* ResourceImage(std::string_view image_name) {
  const auto found = Registry().find(image_name);
  return found == Registry().end() ? nullptr : found->second.get();
}

void ReleaseResourceImages() {
  Registry().clear();
}
