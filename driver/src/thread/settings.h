// The user's choices of the Config page and the window's position, kept in "QEL_DLL.ini" in
// ConfigFolder. The option globals are read by the worker and written by the Config page, both
// under DriverLock; FormTop and FormLeft are atomic because the window and the worker read them
// without it.
#pragma once

#include <atomic>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

inline constexpr std::string_view SettingsFileName = "QEL_DLL.ini";

extern std::int32_t OptFails;     // 0..3
extern std::int32_t OptTimeMs;    // milliseconds, 1..20 seconds in the file
extern std::int32_t OptWrong;     // 0..5
// Mark colours 0..11, indices 1..6 (index 0 unused): move, piece, error, takeback, check,
// possible-move marks.
extern std::uint8_t OptColours[7];
extern std::uint8_t OptShowCheck;
extern std::uint8_t OptShowPoss;
extern std::atomic<std::int32_t> FormTop;
extern std::atomic<std::int32_t> FormLeft;

// What the toolkit reports when the settings are loaded, in unscaled pixels.
struct ScreenSize {
  std::int32_t ScreenWidth = 0;
  std::int32_t ScreenHeight = 0;
  std::int32_t WindowWidth = 0;
  std::int32_t WindowHeight = 0;
};

// A copy of the option globals, taken under DriverLock.
struct SettingsValues {
  std::int32_t Fails = 0;
  std::int32_t TimeMs = 2000;
  std::int32_t Wrong = 0;
  std::uint8_t Colours[7] = {0, 4, 10, 1, 6, 2, 11};
  std::uint8_t ShowCheck = 1;
  std::uint8_t ShowPoss = 0;
};

struct LoadedSettings {
  SettingsValues Options;
  std::int32_t Top = 0;
  std::int32_t Left = 0;
};

// The defaults, overridden by the settings text read from the stream (when it is given).
LoadedSettings ReadSettingsText(std::istream* text, const ScreenSize& screen);
// The file's exact contents, lines ended by "\r\n".
std::string FormatSettingsText(const SettingsValues& values, std::int32_t top, std::int32_t left);

SettingsValues SettingsSnapshot();
void ApplySettings(const LoadedSettings& loaded);

// Sets the option globals, FormTop and FormLeft from the file in ConfigFolder, or the defaults.
// The caller clears ConnFlags beside it.
void LoadSettings(const ScreenSize& screen);
// Rewrites the file in ConfigFolder from the option globals and the given position. Called from
// the worker and from the window without DriverLock: it copies the options under the lock and
// serialises the writes. The new file replaces the old one only once it is complete; on any
// failure the old file stays. Returns whether the file was written (the caller reports nothing
// either way).
bool SaveSettings(std::int32_t top, std::int32_t left);
// Around a fork: no save is under way while the process is copied.
void HoldSettingsSaves();
void ReleaseSettingsSaves();

// Writes a new file beside path and renames it over path; missing folders are created, private
// to the user.
bool ReplaceFileContents(const std::string& path, std::string_view contents);
