// What the window reads of the driver's core beyond gui_api.h: the settings the Config page shows
// and the marks draw with, copied under DriverLock. GUI thread.
#pragma once

#include "thread/settings.h"
#include "var/view_layout.h"

SettingsValues CurrentSettings();
// The colour index of each mark row 1..6 of the settings.
MarkColours MarkColoursOf(const SettingsValues& values);
