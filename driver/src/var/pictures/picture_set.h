// Creation and release of everything the boards draw with: the board bitmaps and the three
// views. The driver start creates them when they do not exist; a full teardown releases them.
// GUI thread only.
#pragma once

#include "var/scale.h"

void CreatePictures(const DpiScaling& scaling);
void ReleasePictures();
bool PicturesCreated();
