// What the window asks of the driver's core: each call copies or changes shared state under
// DriverLock and wakes the worker where it waits for the window. No widget is touched here, and
// no lock is held when a call returns. GUI thread only.
#pragma once

#include <string>

#include "var/view_layout.h"

// Hands the board the user edits to the worker. With `turn` the text is turned round first:
// the Board page keeps its text in White's view while the published board stands as the user's
// board does.
void PublishBoard(const std::string& board, bool turn);

enum class ConfirmOutcome { Released, RefusedConnected, RefusedNotConnected };
// The Position page's OK: refused while the refusals configured have not all been shown.
ConfirmOutcome ConfirmPosition();
// The Position page's Skip: releases the wait at once.
void SkipPosition();
// The Setup page's OK on a legal board: releases the wait with the orientation declared.
void AcceptSetup(bool setup_flipped);
// The wait for the window ends (a connection done in the searching or Config states).
void ReleaseWait();

bool DeviceConnected();
// The marks of the last scan and the colour of each mark row, as the worker last published them.
std::string ScanMarksCopy();
MarkColours CurrentMarkColours();

// The Config page's inputs, as the user set them.
struct ConfigValues {
  int fails = 0;
  int time_seconds = 1;
  int wrong = 0;
  bool show_check = false;
  bool show_possible = false;
  MarkColours colours{};
};
ConfigValues CurrentConfig();
// Save: stores the values and the window's position; when the board is connected the file is
// written at once and false returned, otherwise a connection is requested (the worker writes
// the file once it succeeds) and true returned.
bool StoreConfig(const ConfigValues& values, int top, int left);
