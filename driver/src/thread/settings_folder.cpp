/*
 * Decides which folder holds the settings file and publishes it in ConfigFolder. SettleFolders
 * drives the Linux path: it resolves the library's location, tests whether that folder is
 * writable, and lets ChooseConfigFolder pick between it and the user's folder. It has to run
 * before settings are loaded or saved, because both folder strings start empty.
 * WindowsConfigFolder applies a separate rule to text alone.
 */
#include "thread/settings_folder.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "thread/text_util.h"

// Never destroyed: the worker may still save the settings while the process exits.
std::string& DllFolder = *new std::string;
std::string& ConfigFolder = *new std::string;

namespace {

std::string with_trailing(std::string folder, char separator) {
  if (folder.empty() || folder.back() != separator) folder += separator;
  return folder;
}

bool is_absolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

// The separator is kept: "/a/b.so" gives "/a/", and "b.so" gives an empty string.
std::string FolderOfFile(std::string_view path, char separator) {
  const std::size_t at = path.rfind(separator);
  return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at + 1));
}

std::string WindowsConfigFolder(std::string_view dll_folder, std::string_view profile_folder) {
  // "C:\WINDOWS\..." and "D:\Program Files (x86)\...": the drive's two characters come first.
  const std::string below_drive = dll_folder.size() >= 3 ? AsciiUpperText(dll_folder.substr(2)) : "";
  const bool system = below_drive.starts_with("\\WINDOWS") || below_drive.starts_with("\\PROGRAM FILES");
  return with_trailing(std::string(system ? profile_folder : dll_folder), '\\');
}

bool IsSystemFolder(std::string_view folder) {
  if (!folder.starts_with('/')) return false;
  const std::size_t end = folder.find('/', 1);
  // Compares the whole first component, so "/usr/lib/" yields "usr" while "/usrdata/" does not
  // match. With no second slash the rest of the text is taken.
  const std::string_view top = folder.substr(1, end == std::string_view::npos ? end : end - 1);
  return top == "usr" || top == "opt" || top == "lib" || top == "lib32" || top == "lib64" ||
         top == "libx32";
}

std::string UserConfigFolder(const char* xdg_config_home, const char* home) {
  // A relative or empty $XDG_CONFIG_HOME is passed over in favour of $HOME.
  if (is_absolute(xdg_config_home)) return with_trailing(xdg_config_home, '/') + "vel-QEL/";
  if (is_absolute(home)) return with_trailing(home, '/') + ".config/vel-QEL/";
  return {};
}

std::string ChooseConfigFolder(std::string_view dll_folder, bool dll_folder_writable,
                               std::string_view user_folder) {
  const bool beside_library = dll_folder_writable && !IsSystemFolder(dll_folder);
  // A system folder is refused even when writable, as it is for root. Without a user folder the
  // library's own is the last resort, writable or not.
  if (beside_library || user_folder.empty()) return with_trailing(std::string(dll_folder), '/');
  return with_trailing(std::string(user_folder), '/');
}

void SettleFolders(std::string_view module_path) {
  const std::string path(module_path);
  char resolved[PATH_MAX];
  // Resolving links makes the decision depend on where the library really lies; if that fails, the
  // path is used as given.
  const bool found = ::realpath(path.c_str(), resolved) != nullptr;
  DllFolder = FolderOfFile(found ? std::string_view(resolved) : module_path);
  if (DllFolder.empty()) DllFolder = "./";
  const bool writable = ::access(DllFolder.c_str(), W_OK) == 0;
  ConfigFolder = ChooseConfigFolder(DllFolder, writable,
                                    UserConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
}
