#include "var/pictures/embedded_pictures.h"

#include <gio/gio.h>

#include <cstring>
#include <string>

extern "C" {
#include "velqel_pics.h"  // generated from the drawn pictures
}

namespace {

// Our own handle on the embedded bundle. The generated code offers it only while it is
// registered in glib's process-wide table, where a host's own resources live too, so it is
// registered just long enough to take a reference.
GResource* EmbeddedPictures() {
  static GResource* const bundle = [] {
    velqel_pics_register_resource();
    GResource* resource = velqel_pics_get_resource();
    if (resource) g_resource_ref(resource);
    velqel_pics_unregister_resource();
    return resource;
  }();
  return bundle;
}

struct PngReader {
  const unsigned char* data;
  std::size_t size;
  std::size_t offset = 0;
};

cairo_status_t ReadPng(void* closure, unsigned char* out, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  if (length > reader->size - reader->offset) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, reader->data + reader->offset, length);
  reader->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Bitmap DecodeResourcePng(std::string_view name) {
  GResource* bundle = EmbeddedPictures();
  if (!bundle) return nullptr;
  const std::string path = "/velqel/" + std::string(name);
  GBytes* bytes = g_resource_lookup_data(bundle, path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE,
                                         nullptr);
  if (!bytes) return nullptr;
  gsize size = 0;
  PngReader reader{static_cast<const unsigned char*>(g_bytes_get_data(bytes, &size)), size};
  Bitmap picture(cairo_image_surface_create_from_png_stream(ReadPng, &reader));
  g_bytes_unref(bytes);
  if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return picture;
}

Bitmap LoadResourceBitmap(std::string_view name, int width, int height,
                          const DpiScaling& scaling) {
  Bitmap picture = DecodeResourcePng(name);
  if (width == 0) width = BitmapWidth(picture.get());
  if (height == 0) height = BitmapHeight(picture.get());
  width = Scaled(width, scaling);
  height = Scaled(height, scaling);
  if (!picture) return CreateBitmap(width, height);
  return FineResample(picture.get(), width, height);
}

Bitmap LoadResourceSheet(std::string_view name, const CellGrid& grid) {
  Bitmap picture = DecodeResourcePng(name);
  if (!picture) return CreateBitmap(grid.width(), grid.height());
  return FineResampleCells(picture.get(), grid);
}
