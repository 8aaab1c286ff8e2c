// The host's position, move-text and clock exports: each turns a call into host events in the
// host-to-board ring, reading it against what the exports last handed to the board (LastPos).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "var/positions.h"

extern TBoardPos& LastPos;           // lock: the position last handed to the board
extern int32_t LastQueuedKind;       // host thread: 0 none, 1 start shown, 2 other shown, 3 move
extern std::atomic<bool> LastWasFen; // a FEN has been received since the library was loaded
extern std::string& LastWriteText;   // host thread, kind 4: the last text written
extern std::string& ReportedBoard;   // lock, kind 4: run-length board last reported to the host
extern std::string& TakebackBoard;   // lock, kind 4: run-length board after a board takeback

void DllWritePosition(const std::string& text);
void DllDisplayClockMessage(const std::string& text);
void DllSetNRun(const std::string& white, const std::string& black, int32_t run);
