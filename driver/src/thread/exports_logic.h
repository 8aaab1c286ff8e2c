// The bodies of the start, stop, window and registration exports (the position, move and clock
// exports are in board_exports.h). All run on the host's thread.
#pragma once

#include <cstdint>

#include "dgtdll.h"

int64_t DllGetVersion();
void DllInit();
void DllExit();
void DllShowDialog();
void DllHideDialog();
void DllUseFen(bool use_fen);

void DllRegisterScan(DgtTextCallback f);
void DllRegisterStableBoard(DgtTextCallback f);
void DllRegisterWhiteMoveInput(DgtTextCallback f);
void DllRegisterBlackMoveInput(DgtTextCallback f);
void DllRegisterWhiteTakeback(DgtPlainCallback f);
void DllRegisterBlackTakeback(DgtPlainCallback f);
void DllRegisterNewGame(DgtTextCallback f);
void DllRegisterWClock(DgtTextCallback f);
void DllRegisterBClock(DgtTextCallback f);
void DllRegisterStartSetup(DgtPlainCallback f);
void DllRegisterStopSetupWTM(DgtTextCallback f);
void DllRegisterStopSetupBTM(DgtTextCallback f);
void DllRegisterStatus(DgtTextCallback f);
void DllRegisterBlackMoveNow(DgtPlainCallback f);
