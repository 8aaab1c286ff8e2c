// The 40 exported functions: each makes sure the library's load work has run, hands over to the
// driver's own code and keeps every C++ exception on this side.
#include "dgtdll.h"

#include "api/composition.h"
#include "thread/board_exports.h"
#include "thread/exports_logic.h"

// C linkage keeps the name a host looks up free of C++ mangling, and default visibility keeps it
// exported even when the rest is built hidden.
#define VELQEL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Runs body only after EnsureLibraryLoaded returns true. The result is 0 when the load work is
// under way on this same thread, when an exception is caught and when a body ends in done(), so a
// host cannot tell these apart by the value.
template <typename Body>
int64_t guarded(Body body) {
  try {
    // False means this call interrupted the load work on its own thread, say from a signal
    // handler. Waiting would block the thread that has to finish, so the call leaves without
    // running body.
    if (!EnsureLibraryLoaded()) return 0;
    return body();
  } catch (...) {
    return 0;
  }
}

// Gives a body whose driver call has no result the int64_t that guarded returns; GetVersion's body
// returns its own value instead.
int64_t done() { return 0; }

}  // namespace

VELQEL_EXPORT int64_t _DGTDLL_GetVersion(void) { return guarded([] { return DllGetVersion(); }); }
// Answers without guarded, so asking for this version does not start the load work.
VELQEL_EXPORT int64_t _DGTDLL_GetWxWidgetsVersion(void) { return 0; }
VELQEL_EXPORT int64_t _DGTDLL_Init(void) { return guarded([] { DllInit(); return done(); }); }
VELQEL_EXPORT int64_t _DGTDLL_Exit(void) { return guarded([] { DllExit(); return done(); }); }

VELQEL_EXPORT int64_t _DGTDLL_ShowDialog(void) { return guarded([] { DllShowDialog(); return done(); }); }
VELQEL_EXPORT int64_t _DGTDLL_HideDialog(void) { return guarded([] { DllHideDialog(); return done(); }); }

VELQEL_EXPORT int64_t _DGTDLL_WritePosition(const char* position) {
  // The lambda captures the pointer, not the text, which is enough because guarded runs it before
  // returning. Null becomes an empty string.
  return guarded([=] { DllWritePosition(position ? position : ""); return done(); });
}
VELQEL_EXPORT int64_t _DGTDLL_DisplayClockMessage(const char* text) {
  return guarded([=] { DllDisplayClockMessage(text ? text : ""); return done(); });
}
VELQEL_EXPORT int64_t _DGTDLL_SetNRun(const char* white_clock, const char* black_clock, int32_t run) {
  return guarded([=] {
    // Each text is checked on its own: a null white_clock does not stop black_clock or run from
    // being passed on.
    DllSetNRun(white_clock ? white_clock : "", black_clock ? black_clock : "", run);
    return done();
  });
}
VELQEL_EXPORT int64_t _DGTDLL_UseFEN(unsigned char use_fen) {
  // Any nonzero byte counts as true, so 1 and 255 mean the same.
  return guarded([=] { DllUseFen(use_fen != 0); return done(); });
}

// Defines one exported registration function. The argument body is the name of a driver function,
// and f is handed to it as it came, null included.
#define VELQEL_REGISTER(name, type, body) \
  VELQEL_EXPORT int64_t name(type f) { return guarded([=] { body(f); return done(); }); }

VELQEL_REGISTER(_DGTDLL_RegisterScanFunc, DgtTextCallback, DllRegisterScan)
VELQEL_REGISTER(_DGTDLL_RegisterStableBoardFunc, DgtTextCallback, DllRegisterStableBoard)
VELQEL_REGISTER(_DGTDLL_RegisterWhiteMoveInputFunc, DgtTextCallback, DllRegisterWhiteMoveInput)
VELQEL_REGISTER(_DGTDLL_RegisterBlackMoveInputFunc, DgtTextCallback, DllRegisterBlackMoveInput)
VELQEL_REGISTER(_DGTDLL_RegisterWhiteTakebackFunc, DgtPlainCallback, DllRegisterWhiteTakeback)
VELQEL_REGISTER(_DGTDLL_RegisterBlackTakebackFunc, DgtPlainCallback, DllRegisterBlackTakeback)
VELQEL_REGISTER(_DGTDLL_RegisterNewGameFunc, DgtTextCallback, DllRegisterNewGame)
VELQEL_REGISTER(_DGTDLL_RegisterWClockFunc, DgtTextCallback, DllRegisterWClock)
VELQEL_REGISTER(_DGTDLL_RegisterBClockFunc, DgtTextCallback, DllRegisterBClock)
VELQEL_REGISTER(_DGTDLL_RegisterStartSetupFunc, DgtPlainCallback, DllRegisterStartSetup)
VELQEL_REGISTER(_DGTDLL_RegisterStopSetupWTMFunc, DgtTextCallback, DllRegisterStopSetupWTM)
VELQEL_REGISTER(_DGTDLL_RegisterStopSetupBTMFunc, DgtTextCallback, DllRegisterStopSetupBTM)
VELQEL_REGISTER(_DGTDLL_RegisterStatusFunc, DgtTextCallback, DllRegisterStatus)
VELQEL_REGISTER(_DGTDLL_RegisterBlackMoveNowFunc, DgtPlainCallback, DllRegisterBlackMoveNow)

// Accepted and ignored: the pointers and arguments are not read.
VELQEL_EXPORT int64_t _DGTDLL_RegisterWhiteMoveNowFunc(DgtPlainCallback) { return 0; }
// The pointer is not kept, so registering here has no later effect.
VELQEL_EXPORT int64_t _DGTDLL_RegisterResultFunc(DgtTextCallback) { return 0; }
VELQEL_EXPORT int64_t _DGTDLL_RegisterGameTypeChangedFunc(DgtTextCallback) { return 0; }
VELQEL_EXPORT int64_t _DGTDLL_RegisterAllowTakebacksChangedFunc(DgtTextCallback) { return 0; }
VELQEL_EXPORT int64_t _DGTDLL_RegisterMagicPieceFunc(DgtTextCallback) { return 0; }
VELQEL_EXPORT int64_t _DGTDLL_WriteCOMPort(int32_t) { return 0; }
VELQEL_EXPORT int64_t _DGTDLL_WriteCOMPortString(const char*) { return 0; }
VELQEL_EXPORT int64_t _DGTDLL_PlayWhiteMove(const char*) { return 0; }
VELQEL_EXPORT int64_t _DGTDLL_PlayBlackMove(const char*) { return 0; }
VELQEL_EXPORT int64_t _DGTDLL_WriteDebug(int32_t) { return 0; }
VELQEL_EXPORT int64_t _DGTDLL_EndDisplay(int32_t) { return 0; }
VELQEL_EXPORT int64_t _DGTDLL_ClockMode(int32_t) { return 0; }
VELQEL_EXPORT int64_t _DGTDLL_SetAutoRotation(int32_t) { return 0; }
VELQEL_EXPORT int64_t _DGTDLL_UseSAN(int32_t) { return 0; }
VELQEL_EXPORT int64_t _DGTDLL_SetGameType(int32_t) { return 0; }
VELQEL_EXPORT int64_t _DGTDLL_AllowTakebacks(int32_t) { return 0; }
