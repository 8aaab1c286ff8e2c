// Helpers of the board scanning that need no worker (the scan itself is AThread::ScanBoard and
// AThread::WaitForMove, in scanner.cpp).
#pragma once

#include <string>

void ClearScanMarks();
bool IsEmptyBoard(const std::string& board);
bool HasNoKings(const std::string& board);
