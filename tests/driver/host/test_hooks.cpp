// The test build's window side: thin shims over the functions the GTK window's handlers call.
#include "test_hooks.h"

#include <mutex>
#include <string>

#include "api/composition.h"
#include "thread/device.h"
#include "thread/gui_api.h"
#include "thread/host_state.h"
#include "thread/settings.h"

#define VELQEL_TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// Never destroyed, as the library's own state: a host may read them while another thread exits.
std::string& board_copy = *new std::string;
std::string& marks_copy = *new std::string;
}  // namespace

VELQEL_TEST_EXPORT const char* VelTest_Board(void) {
  std::lock_guard lock(DriverLock);
  board_copy = PhysicalBoard;
  return board_copy.c_str();
}

VELQEL_TEST_EXPORT void VelTest_PublishBoard(const char* board) { PublishBoard(board ? board : ""); }

VELQEL_TEST_EXPORT int VelTest_PositionOk(void) { return static_cast<int>(PositionOk()); }

VELQEL_TEST_EXPORT void VelTest_PositionSkip(void) { PositionSkip(); }

VELQEL_TEST_EXPORT int VelTest_ConfigSave(void) {
  SettingsValues values;
  {
    std::lock_guard lock(DriverLock);
    values = SettingsSnapshot();
  }
  return ConfigSave(values, FormTop, FormLeft) ? 1 : 0;
}

VELQEL_TEST_EXPORT void VelTest_ConnectionDoneRelease(void) { ConnectionDoneRelease(); }

VELQEL_TEST_EXPORT int VelTest_WindowState(void) { return HeadlessWindow().last_state(); }

VELQEL_TEST_EXPORT int VelTest_WindowVisible(void) { return HeadlessWindow().visible() ? 1 : 0; }

VELQEL_TEST_EXPORT const char* VelTest_Marks(void) {
  marks_copy = ScanMarksSnapshot();
  return marks_copy.c_str();
}

VELQEL_TEST_EXPORT void VelTest_SetConnection(int ms, int fails) {
  std::lock_guard lock(DriverLock);
  OptTimeMs = ms;
  OptFails = fails;
}

VELQEL_TEST_EXPORT int VelTest_Connected(void) { return DeviceConnected() ? 1 : 0; }
