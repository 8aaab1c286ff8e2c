/* The e-board driver interface of vel-QEL: the 40 functions a chess GUI calls.
 *
 * Conventions:
 *  1. Every function has C linkage and returns a 64-bit integer, 0 unless stated.
 *  2. Texts are zero-terminated 8-bit strings owned by the caller; the driver copies what it
 *     keeps before returning. A null text counts as an empty text.
 *  3. Call every function from one thread, the host's GUI thread, and iterate the glib default
 *     main context on it: the driver's 100 ms timer, its window and every callback run there,
 *     inside that loop. Nothing calls back from another thread.
 *  4. A callback's text is valid only during the call and is never a null pointer.
 *  5. Registering a null pointer leaves the stored callback unchanged; a stop forgets them all.
 *  6. A stop (_DGTDLL_Exit or _DGTDLL_HideDialog, depending on the host) may be called from
 *     inside a callback. The library stays mapped after dlclose.
 */
#ifndef VELQEL_DGTDLL_H
#define VELQEL_DGTDLL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A callback that receives a text: a move, a position or a clock. */
typedef void (*DgtTextCallback)(const char *text);
/* A callback without argument: a takeback or the start of a set-up. */
typedef void (*DgtPlainCallback)(void);

/* Start and stop. */
int64_t _DGTDLL_GetVersion(void);
int64_t _DGTDLL_GetWxWidgetsVersion(void);
int64_t _DGTDLL_Init(void);
int64_t _DGTDLL_Exit(void);

/* Window. */
int64_t _DGTDLL_ShowDialog(void);
int64_t _DGTDLL_HideDialog(void);

/* Host to board. */
int64_t _DGTDLL_WritePosition(const char *position);
int64_t _DGTDLL_DisplayClockMessage(const char *text);
int64_t _DGTDLL_SetNRun(const char *white_clock, const char *black_clock, int32_t run);
int64_t _DGTDLL_UseFEN(unsigned char use_fen);

/* Callback registration. */
int64_t _DGTDLL_RegisterScanFunc(DgtTextCallback f);
int64_t _DGTDLL_RegisterStableBoardFunc(DgtTextCallback f);
int64_t _DGTDLL_RegisterWhiteMoveInputFunc(DgtTextCallback f);
int64_t _DGTDLL_RegisterBlackMoveInputFunc(DgtTextCallback f);
int64_t _DGTDLL_RegisterWhiteTakebackFunc(DgtPlainCallback f);
int64_t _DGTDLL_RegisterBlackTakebackFunc(DgtPlainCallback f);
int64_t _DGTDLL_RegisterNewGameFunc(DgtTextCallback f);
int64_t _DGTDLL_RegisterWClockFunc(DgtTextCallback f);
int64_t _DGTDLL_RegisterBClockFunc(DgtTextCallback f);
int64_t _DGTDLL_RegisterStartSetupFunc(DgtPlainCallback f);
int64_t _DGTDLL_RegisterStopSetupWTMFunc(DgtTextCallback f);
int64_t _DGTDLL_RegisterStopSetupBTMFunc(DgtTextCallback f);
int64_t _DGTDLL_RegisterStatusFunc(DgtTextCallback f);
int64_t _DGTDLL_RegisterBlackMoveNowFunc(DgtPlainCallback f);
int64_t _DGTDLL_RegisterWhiteMoveNowFunc(DgtPlainCallback f);
int64_t _DGTDLL_RegisterResultFunc(DgtTextCallback f);
int64_t _DGTDLL_RegisterGameTypeChangedFunc(DgtTextCallback f);
int64_t _DGTDLL_RegisterAllowTakebacksChangedFunc(DgtTextCallback f);
int64_t _DGTDLL_RegisterMagicPieceFunc(DgtTextCallback f);

/* Accepted without effect; the arguments are not read. */
int64_t _DGTDLL_WriteCOMPort(int32_t port);
int64_t _DGTDLL_WriteCOMPortString(const char *port);
int64_t _DGTDLL_PlayWhiteMove(const char *move);
int64_t _DGTDLL_PlayBlackMove(const char *move);
int64_t _DGTDLL_WriteDebug(int32_t on);
int64_t _DGTDLL_EndDisplay(int32_t on);
int64_t _DGTDLL_ClockMode(int32_t mode);
int64_t _DGTDLL_SetAutoRotation(int32_t on);
int64_t _DGTDLL_UseSAN(int32_t on);
int64_t _DGTDLL_SetGameType(int32_t type);
int64_t _DGTDLL_AllowTakebacks(int32_t on);

#ifdef __cplusplus
}
#endif

#endif
