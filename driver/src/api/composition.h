// The library's load work, done once on the first export call on the host's thread: the ports
// are wired (the window, the glib timer, the POSIX folders) and the window is built.
#pragma once

void EnsureLibraryLoaded();
