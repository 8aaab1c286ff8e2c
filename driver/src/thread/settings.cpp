/*
 * Moves the option globals and the window position to and from a text file of key=value lines.
 * Loading starts from defaults, lets usable lines override them, and then copies the result into
 * the globals. Saving copies the globals while DriverLock is held, formats that copy, and swaps
 * the new text in through a temporary file. Both directions build the file name from ConfigFolder,
 * so that must be settled first. The time limit is in milliseconds in memory but in whole seconds
 * in the file.
 */
#include "thread/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <limits>
#include <mutex>

#include "thread/host_state.h"
#include "thread/settings_folder.h"
#include "thread/text_util.h"

std::int32_t OptFails = 0;
std::int32_t OptTimeMs = 2000;
std::int32_t OptWrong = 0;
std::uint8_t OptColours[7] = {0, 4, 10, 1, 6, 2, 11};
std::uint8_t OptShowCheck = 1;
std::uint8_t OptShowPoss = 0;
std::atomic<std::int32_t> FormTop{0};
std::atomic<std::int32_t> FormLeft{0};

namespace {

// Keys of the ranged numbers: where each goes and what it accepts.
struct NumberKey {
  std::string_view key;
  std::int32_t low, high;
  std::int32_t SettingsValues::*number;  // or, when null, the colour index
  int colour;
};
// SplitKeyValue lower-cases the keys it reads, so the names here must be lower case for "ColourN"
// to match. A number outside low..high is dropped and the value so far stays.
constexpr NumberKey number_keys[] = {
    {"fails", 0, 3, &SettingsValues::Fails, 0},
    {"time", 1, 20, &SettingsValues::TimeMs, 0},  // seconds while reading
    {"wrong", 0, 5, &SettingsValues::Wrong, 0},
    {"colourn", 0, 11, nullptr, 1},
    {"colourp", 0, 11, nullptr, 2},
    {"coloure", 0, 11, nullptr, 3},
    {"colourb", 0, 11, nullptr, 4},
    {"colourk", 0, 11, nullptr, 5},
    {"colourl", 0, 11, nullptr, 6},
};

// The order in which the file holds the colours.
constexpr struct {
  std::string_view name;
  int colour;
} colour_lines[] = {{"ColourN", 1}, {"ColourE", 3}, {"ColourP", 2},
                    {"ColourB", 4}, {"ColourK", 5}, {"ColourL", 6}};

// Saves from the worker and from the window do not interleave.
std::mutex save_mutex;

// An inner size larger than the outer gives 0, not a negative offset; 1080 around 600 gives 240.
std::int32_t centred(std::int32_t outer, std::int32_t inner) {
  return std::max<std::int32_t>((outer - inner) / 2, 0);
}

// A write may take only part of the bytes, so the view shrinks by what was taken until it is
// empty. A call interrupted by a signal is repeated; another error, or a result of zero, gives up.
bool write_all(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Creates every missing folder of the path, private to the user.
void make_folders(const std::string& folder) {
  // The search starts at 1 to pass over a leading '/'. The mkdir results are ignored since a
  // folder may already exist; a folder that is still missing makes the later open fail.
  for (std::size_t at = folder.find('/', 1); at != std::string::npos; at = folder.find('/', at + 1))
    ::mkdir(folder.substr(0, at).c_str(), 0700);
  ::mkdir(folder.c_str(), 0700);
}

}  // namespace

LoadedSettings ReadSettingsText(std::istream* text, const ScreenSize& screen) {
  LoadedSettings loaded;
  SettingsValues& values = loaded.Options;
  // Seconds until the multiplication at the end, so the default and a number from the file share
  // one unit.
  values.TimeMs = 2;
  loaded.Top = centred(screen.ScreenHeight, screen.WindowHeight);
  loaded.Left = centred(screen.ScreenWidth, screen.WindowWidth);
  // A narrow or low screen must not push the window off it.
  const std::int32_t top_cap = std::max(screen.ScreenHeight - 20, 1);
  // With a screen 1920 wide and a window 800 wide the cap is 1090, so a stored 1500 becomes 1090.
  const std::int32_t left_cap = std::max(screen.ScreenWidth - screen.WindowWidth - 30, 1);

  std::string line, key, value;
  while (text && std::getline(*text, line)) {
    const std::string_view trimmed = TrimBlanks(line);
    // Headings are skipped and not remembered, so a key counts under any of them, and the last
    // usable line for a key wins.
    if (trimmed.starts_with("[") || trimmed.starts_with("//") ||
        trimmed.find('=') == std::string_view::npos)
      continue;
    SplitKeyValue(trimmed, '=', key, value);
    if (key == "showcheck") values.ShowCheck = ParseBool(value);
    if (key == "showposs") values.ShowPoss = ParseBool(value);
    // Zero, negative or unreadable text keeps the centred position. The saturating reader lets a
    // huge number end at the cap, where StrToIntOr0 would turn it into 0.
    if (key == "top" && StrToIntSaturated(value) >= 1) loaded.Top = std::min(StrToIntSaturated(value), top_cap);
    if (key == "left" && StrToIntSaturated(value) >= 1) loaded.Left = std::min(StrToIntSaturated(value), left_cap);
    for (const NumberKey& k : number_keys) {
      if (key != k.key) continue;
      // Unreadable text arrives as 0, which "time" refuses because its range starts at 1.
      const std::int32_t number = StrToIntOr0(value);
      if (number < k.low || number > k.high) continue;
      if (k.number)
        values.*k.number = number;
      else
        values.Colours[k.colour] = static_cast<std::uint8_t>(number);
    }
  }
  values.TimeMs *= 1000;
  return loaded;
}

std::string FormatSettingsText(const SettingsValues& values, std::int32_t top, std::int32_t left) {
  std::string text;
  const auto line = [&](std::string_view content) {
    text += content;
    text += "\r\n";
  };
  const auto flag = [](std::uint8_t on) { return on ? "true" : "false"; };
  line("[QEL setup]");
  line("Fails=" + IntToText(values.Fails));
  line("Time=" + IntToText(values.TimeMs / 1000));
  line("Wrong=" + IntToText(values.Wrong));
  for (const auto& c : colour_lines) line(std::string(c.name) + '=' + IntToText(values.Colours[c.colour]));
  line(std::string("ShowCheck=") + flag(values.ShowCheck));
  line(std::string("ShowPoss=") + flag(values.ShowPoss));
  line("");
  line("[DLL form]");
  line("Top=" + IntToText(top));
  line("Left=" + IntToText(left));
  return text;
}

// Takes no lock itself; SaveSettings holds DriverLock around the call, so the fields belong to one
// moment.
SettingsValues SettingsSnapshot() {
  SettingsValues values;
  values.Fails = OptFails;
  values.TimeMs = OptTimeMs;
  values.Wrong = OptWrong;
  std::copy(std::begin(OptColours), std::end(OptColours), values.Colours);
  values.ShowCheck = OptShowCheck;
  values.ShowPoss = OptShowPoss;
  return values;
}

void ApplySettings(const LoadedSettings& loaded) {
  const SettingsValues& values = loaded.Options;
  OptFails = values.Fails;
  OptTimeMs = values.TimeMs;
  OptWrong = values.Wrong;
  std::copy(std::begin(values.Colours), std::end(values.Colours), OptColours);
  OptShowCheck = values.ShowCheck;
  OptShowPoss = values.ShowPoss;
  FormTop = loaded.Top;
  FormLeft = loaded.Left;
}

void LoadSettings(const ScreenSize& screen) {
  std::ifstream file;
  const bool opened = OpenTextRead(file, ConfigFolder + std::string(SettingsFileName));
  // A null stream yields plain defaults, so the globals are set even when the file cannot be
  // opened.
  ApplySettings(ReadSettingsText(opened ? &file : nullptr, screen));
  CloseTextFile(file);
}

bool SaveSettings(std::int32_t top, std::int32_t left) {
  SettingsValues values;
  std::string path;
  {
    std::lock_guard lock(DriverLock);
    values = SettingsSnapshot();
    path = ConfigFolder + std::string(SettingsFileName);
  }
  // DriverLock is already released, so a slow disk does not hold up threads that need the options.
  std::lock_guard lock(save_mutex);
  return ReplaceFileContents(path, FormatSettingsText(values, top, left));
}

// Lock and unlock must come from the same thread, and that thread must not call SaveSettings in
// between: the mutex is not recursive.
void HoldSettingsSaves() { save_mutex.lock(); }
void ReleaseSettingsSaves() { save_mutex.unlock(); }

bool ReplaceFileContents(const std::string& path, std::string_view contents) {
  const std::string folder = FolderOfFile(path);
  if (!folder.empty()) make_folders(folder);
  // A fresh name, created exclusively, so nothing else's file or link is written through.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = path + ".new" + IntToText(::getpid()) + "-" + IntToText(attempt);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // Only a name already taken is worth another attempt; other errors would not go away with a
    // new number.
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  // The data is flushed before the rename, so a crash should not leave the final name on an
  // incomplete file. The descriptor is closed on the next line even when writing failed.
  const bool written = write_all(fd, contents) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}
