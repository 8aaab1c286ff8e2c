// GTK on the host's thread, brought up on first use rather than at library load.
#pragma once

// Initialises GTK once (keeping the host's locale) and says whether a display could be opened.
// Without one the driver keeps its headless window; nothing here ends the process.
bool BringUpGtk();
