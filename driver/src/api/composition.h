// The library's load work, done once on the first export call on the host's thread: the ports
// are wired (the window, the glib timer, the POSIX folders) and the window is built. False on
// the thread doing it, which an export interrupting it then leaves alone.
//
// The window: the GTK window when a display is there; the headless one below for hosts without
// a display, so every export returns and the callbacks still arrive.
#pragma once

#include "thread/recording_window.h"

bool EnsureLibraryLoaded();
// Tests that interrupt the load work (with a fork or a signal) set this: the loading thread
// calls it once the fork handlers are registered.
extern void (*LoadWorkProbe)();
// The window used when there is no display (it records what it would show).
RecordingWindow& HeadlessWindow();
