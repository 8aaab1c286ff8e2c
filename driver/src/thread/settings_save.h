// Saving the settings from either thread: the values are copied under DriverLock, and the file
// writes are serialised, so the worker and the Config page never write at once.
#pragma once

#include <cstdint>

bool SaveSettingsSnapshot(int32_t top, int32_t left);
