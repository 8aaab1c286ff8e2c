// What the window calls into the driver, on the GUI thread: the user's board published from the
// Board and Setup pages, and the buttons that release or feed the worker. The window keeps its
// own widgets and texts; these functions hold the rules and the shared state.
#pragma once

#include <cstdint>
#include <string>

#include "thread/settings.h"

// The Setup page's board as it stands (64 characters, in the orientation of the text the page
// was given). Texts of another length are ignored.
void PublishBoard(const std::string& board);
// The Board page's board (64 characters in White's view, as show_state(.., 4) and
// show_scanned_board give it): turned round while the user's board stands turned.
void PublishBoardView(const std::string& view);

enum class PositionOkResult {
  Released,              // the worker goes on
  RefusedConnected,      // the window shows "Board is not in the correct position..." (alternating)
  RefusedNotConnected,   // the window shows the Config page with "Click Save to retry connection"
};
// The Position page's OK.
PositionOkResult PositionOk();
// The Position page's Skip: releases the wait at once.
void PositionSkip();
// The Setup page's OK; false (nothing changed) when the board is no legal set-up.
bool SetupOk(const std::string& board, bool setup_flipped);

// The Config page's Save with the values read from its inputs (time in milliseconds) and the
// window's position. True when a connection attempt was requested: the window disables the page
// and waits for the worker's result. False: the file was written at once, and the window goes
// on as after a successful connection.
bool ConfigSave(const SettingsValues& values, int32_t top, int32_t left);
// The Config page's ConnectionDone for the window's state 5 or 6: releases the worker.
void ConnectionDoneRelease();

// Snapshots for drawing.
std::string ScanMarksSnapshot();
bool DeviceConnected();
bool BoardIsFlipped();
