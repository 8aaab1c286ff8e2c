/*
 * Takes a locked copy of the settings and maps colour rows 1..6 to array indexes 0..5.
 */
#include "fpgui/core_link.h"

#include <mutex>

#include "thread/host_state.h"

SettingsValues CurrentSettings() {
  std::lock_guard lock(DriverLock);
  return SettingsSnapshot();
}

MarkColours MarkColoursOf(const SettingsValues& values) {
  MarkColours colours{};
  for (int row = 1; row <= 6; ++row) colours[row - 1] = values.Colours[row];
  return colours;
}
