/*
 * Checks where the settings file goes: beside the library, or into the user's folder if the
 * library lies in a system folder or, on Linux, in one that cannot be written. The rule functions
 * get everything they need as arguments, so the rules of both platforms can be tested on one
 * machine. Only SettleFolders works on a real folder and sets the globals DllFolder and
 * ConfigFolder.
 */
#include "thread/settings_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_dir.h"

namespace {

TEST(SettingsFolderRule, WindowsSystemFoldersSendTheFileToTheProfile) {
  const char* const profile = "C:\\Users\\ann";
  // Neither the drive nor upper and lower case matters for the match.
  const struct {
    const char* dll_folder;
    const char* config_folder;
  } cases[] = {
      {"C:\\WINDOWS\\System32\\", "C:\\Users\\ann\\"},
      {"c:\\windows\\", "C:\\Users\\ann\\"},
      {"D:\\Program Files\\Arena\\", "C:\\Users\\ann\\"},
      {"E:\\program files (x86)\\Chess\\", "C:\\Users\\ann\\"},
      {"C:\\Chess\\Engines\\", "C:\\Chess\\Engines\\"},
      {"C:\\Chess\\Windows\\", "C:\\Chess\\Windows\\"},  // only right below the drive
      {"C:\\Chess", "C:\\Chess\\"},                      // a backslash is added, never doubled
      {"C:", "C:\\"},                                    // too short to test
      {"", "\\"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WindowsConfigFolder(c.dll_folder, profile), c.config_folder) << c.dll_folder;
  // A profile that already ends in a backslash gets no second one.
  EXPECT_EQ(WindowsConfigFolder("C:\\Windows\\", "C:\\Users\\bob\\"), "C:\\Users\\bob\\");
}

TEST(SettingsFolderRule, LinuxKeepsTheFileBesideAWritableLibraryOutsideTheSystem) {
  const char* const user = "/home/ann/.config/vel-QEL/";
  // A system folder loses even if it is writable. Only whole names at the start of the path count,
  // so /usrlocal/ and /srv/usr/ are ordinary folders.
  const struct {
    const char* dll_folder;
    bool writable;
    const char* user_folder;
    const char* config_folder;
  } cases[] = {
      {"/home/ann/chess/", true, user, "/home/ann/chess/"},
      {"/home/ann/chess", true, user, "/home/ann/chess/"},
      {"/home/ann/chess/", false, user, user},
      {"/usr/lib/x86_64-linux-gnu/", true, user, user},
      {"/usr/local/lib/", true, user, user},
      {"/opt/arena/", true, user, user},
      {"/lib64/", true, user, user},
      {"/usrlocal/", true, user, "/usrlocal/"},
      {"/srv/usr/", true, user, "/srv/usr/"},
      {"/usr/lib/", false, "", "/usr/lib/"},  // without a user folder nothing better is known
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseConfigFolder(c.dll_folder, c.writable, c.user_folder), c.config_folder)
        << c.dll_folder << ' ' << c.writable;
}

// A relative path counts as not set. With neither value usable the result is empty, on which
// ChooseConfigFolder stays with the library's folder.
TEST(SettingsFolderRule, UserFolderFollowsXdgThenHome) {
  EXPECT_EQ(UserConfigFolder("/x/cfg", "/home/ann"), "/x/cfg/vel-QEL/");
  EXPECT_EQ(UserConfigFolder("/x/cfg/", "/home/ann"), "/x/cfg/vel-QEL/");
  EXPECT_EQ(UserConfigFolder("relative", "/home/ann"), "/home/ann/.config/vel-QEL/");
  EXPECT_EQ(UserConfigFolder("", "/home/ann/"), "/home/ann/.config/vel-QEL/");
  EXPECT_EQ(UserConfigFolder(nullptr, nullptr), "");
  EXPECT_EQ(UserConfigFolder(nullptr, "home"), "");
}

TEST(SettingsFolderRule, FolderOfFileKeepsTheSeparator) {
  // Keeping the separator lets a file name be appended directly.
  EXPECT_EQ(FolderOfFile("/a/b/libvel-QEL.so"), "/a/b/");
  EXPECT_EQ(FolderOfFile("libvel-QEL.so"), "");
  EXPECT_EQ(FolderOfFile("C:\\x\\QEL.dll", '\\'), "C:\\x\\");
}

TEST(SettingsFolderRule, SettleFoldersUsesTheLibrarysRealFolder) {
  const std::string saved_dll = DllFolder, saved_config = ConfigFolder;
  TempDir dir;
  // The temporary folder may be reached through a symbolic link, so the expected text has to be
  // resolved too. The library file itself is never created.
  const std::string folder = std::filesystem::canonical(dir.path()).string() + "/";
  SettleFolders(folder + "libvel-QEL.so");
  EXPECT_EQ(DllFolder, folder);
  EXPECT_EQ(ConfigFolder, folder);
  // The globals outlive this test. The checks above are EXPECT, not ASSERT, so this is reached
  // even after a mismatch.
  DllFolder = saved_dll;
  ConfigFolder = saved_config;
}

}  // namespace
