// The named button images ("velimg.rotate", "velimg.swap", "velimg.arrowL", "velimg.arrowR"):
// square pictures made from the embedded FPG_* pictures, looked up by the window's image
// buttons. They are registered when the window is built and live with the library.
// GUI thread only.
#pragma once

#include <cairo.h>

#include <string_view>

#include "var/scale.h"

// Loads the embedded picture `name`, finely resamples it to size x size and keeps it under
// `image_name`, every pixel of the colour at (0, 0) made transparent. A size below 1 or a
// missing picture registers nothing; an image name already taken is replaced.
void RegisterResourceImage(std::string_view name, std::string_view image_name, int size);

// The four button images at 16 pixels scaled for the screen.
void RegisterButtonImages(const DpiScaling& scaling);

// The image registered under `image_name`, owned by the registry; null when there is none.
cairo_surface_t* ResourceImage(std::string_view image_name);

void ReleaseResourceImages();
