// The library's load work, done once on the first export call on the host's thread: the ports
// are wired (the window, the glib timer, the POSIX folders) and the window is built.
//
// The window: the headless window below for now. The GTK window takes its place when a display
// is there (choose it in ChooseWindow); the headless one stays for hosts without a display, so
// every export returns and the callbacks still arrive.
#pragma once

#include "thread/recording_window.h"

void EnsureLibraryLoaded();
// The window used when there is no display (it records what it would show).
RecordingWindow& HeadlessWindow();
