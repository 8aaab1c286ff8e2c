// Where the settings file lives: beside the library, unless the library lies in a system folder
// or one the user cannot write, then in the user's configuration folder.
#pragma once

#include <string>
#include <string_view>

extern std::string& DllFolder;     // the library's folder, with a trailing '/'
extern std::string& ConfigFolder;  // the settings file's folder, with a trailing '/'

// The folder part of a file name, with its trailing separator; empty when there is none.
std::string FolderOfFile(std::string_view path, char separator = '/');

// The rule for Windows paths, kept as it was: the profile folder when the library lies under
// "\WINDOWS" or "\PROGRAM FILES" of any drive, in any letter case; else the library's folder.
// Either gets a trailing backslash.
std::string WindowsConfigFolder(std::string_view dll_folder, std::string_view profile_folder);

// A folder under /usr, /lib*, or /opt.
bool IsSystemFolder(std::string_view folder);
// $XDG_CONFIG_HOME (when absolute) or $HOME/.config, then "vel-QEL/"; empty when neither is
// usable. Either argument may be null.
std::string UserConfigFolder(const char* xdg_config_home, const char* home);
// The rule on Linux, without looking at the file system.
std::string ChooseConfigFolder(std::string_view dll_folder, bool dll_folder_writable,
                               std::string_view user_folder);

// Sets DllFolder and ConfigFolder for the library file at module_path.
void SettleFolders(std::string_view module_path);
