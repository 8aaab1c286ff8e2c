/*
 * Copies the options and the folder under DriverLock, releases it, and only then writes the file
 * under file_mutex, so the two locks are never held together here.
 */
#include "thread/settings_save.h"

#include <mutex>
#include <string>

#include "thread/host_state.h"
#include "thread/settings.h"
#include "thread/settings_folder.h"

namespace {
std::mutex file_mutex;
}

bool SaveSettingsSnapshot(int32_t top, int32_t left) {
  SettingsValues values;
  std::string folder;
  {
    std::lock_guard lock(DriverLock);
    values = SettingsSnapshot();
    folder = ConfigFolder;
  }
  std::lock_guard lock(file_mutex);
  return ReplaceFileContents(folder + std::string(SettingsFileName), FormatSettingsText(values, top, left));
}
