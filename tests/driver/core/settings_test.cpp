/*
 * Checks how settings are read from text, written back, and kept on disk. The plain tests pass
 * strings through ReadSettingsText and FormatSettingsText. The fixture tests point the global
 * ConfigFolder at a temporary directory and move values between the Opt and Form globals and the
 * file with ApplySettings, LoadSettings and SaveSettings. Those globals outlive a test, so the
 * fixture puts the defaults back before and after each one. The expected positions are valid only
 * for the screen constant below.
 */
#include "thread/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "temp_dir.h"
#include "thread/settings_folder.h"

namespace {

namespace fs = std::filesystem;

// A 1920x1080 screen and the 368x500 window: centred at 290, 776; caps 1060 and 1522.
constexpr ScreenSize screen{1920, 1080, 368, 500};

// The size matters even for a text that names no position, because the default Top and Left are
// worked out from it.
LoadedSettings read(const std::string& text, const ScreenSize& size = screen) {
  std::istringstream stream(text);
  return ReadSettingsText(&stream, size);
}

// Binary mode keeps the \r\n pairs as they are on disk. A file that cannot be opened gives an
// empty string, not an error.
std::string contents_of(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Time is saved in whole seconds while TimeMs holds milliseconds, so Time=2 stands for 2000. Top
// is (1080 - 500) / 2 = 290 and Left is (1920 - 368) / 2 = 776; a change to screen has to be
// carried over here.
const char* const saved_defaults =
    "[QEL setup]\r\nFails=0\r\nTime=2\r\nWrong=0\r\nColourN=4\r\nColourE=1\r\nColourP=10\r\n"
    "ColourB=6\r\nColourK=2\r\nColourL=11\r\nShowCheck=true\r\nShowPoss=false\r\n\r\n"
    "[DLL form]\r\nTop=290\r\nLeft=776\r\n";

TEST(SettingsFile, NoFileGivesTheDefaultsAndACentredWindow) {
  const LoadedSettings loaded = ReadSettingsText(nullptr, screen);
  EXPECT_EQ(FormatSettingsText(loaded.Options, loaded.Top, loaded.Left), saved_defaults);
  EXPECT_EQ(loaded.Options.TimeMs, 2000);
}

// Each line is read alone over fresh defaults, so a rejected number shows up as the default: 2000
// for TimeMs, 0 for Fails and Wrong. The table pins both ends of Time, 1 and 20, and the upper
// limits 3 for Fails and 5 for Wrong.
TEST(SettingsFile, NumbersOutsideTheirRangeAreIgnored) {
  const struct {
    const char* line;
    std::int32_t SettingsValues::*field;
    std::int32_t value;
  } cases[] = {
      {"Time=0", &SettingsValues::TimeMs, 2000},      {"Time=21", &SettingsValues::TimeMs, 2000},
      {"Time=20", &SettingsValues::TimeMs, 20000},    {"Time=1", &SettingsValues::TimeMs, 1000},
      {"Time=abc", &SettingsValues::TimeMs, 2000},    {"Fails=3", &SettingsValues::Fails, 3},
      {"Fails=4", &SettingsValues::Fails, 0},         {"Fails=-1", &SettingsValues::Fails, 0},
      {"Wrong=5", &SettingsValues::Wrong, 5},         {"Wrong=6", &SettingsValues::Wrong, 0},
      {"Time=99999999999", &SettingsValues::TimeMs, 2000},
      {"Time=4294967298", &SettingsValues::TimeMs, 2000},  // no wrap-around to 2
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.line).Options.*c.field, c.value) << c.line;

  // The index into Colours runs N, P, E, B, K, L from 1, which is not the order of the saved
  // lines: P is slot 2 and E is slot 3. The values 0 and 11 are taken, while 12 and -1 leave the
  // default of their slot.
  const struct {
    const char* line;
    int colour;
    int value;
  } colours[] = {
      {"ColourN=0", 1, 0}, {"ColourP=11", 2, 11}, {"ColourE=12", 3, 1},
      {"ColourB=-1", 4, 6}, {"ColourK=7", 5, 7},
      {"ColourL=x", 6, 0},  // no number reads as 0, which is a colour
  };
  for (const auto& c : colours) EXPECT_EQ(read(c.line).Options.Colours[c.colour], c.value) << c.line;
}

// The section a key stands under has no effect: Time is read below [DLL form] as well. Wrong stays
// 0 although the bracketed line contains Wrong=4. Lines that are empty, lack an equals sign or
// name an unknown key do not stop the reading of those after them.
TEST(SettingsFile, KeysMatchInAnyCaseWhereverTheyStand) {
  const LoadedSettings loaded = read(
      "// Fails=1 is a comment\r\n"
      "[Wrong=4 is a section]\r\n"
      "  fails = 2  \r\n"
      "[DLL form]\r\n"
      "TIME=5\r\n"
      "Time=7\r\n"        // a later line wins
      "Unknown=3\r\n"
      "no equals sign\r\n"
      "\r\n"
      "ShowCheck=No\r\n"
      "ShowPoss=TRUE\r\n");
  EXPECT_EQ(loaded.Options.Fails, 2);
  EXPECT_EQ(loaded.Options.Wrong, 0);
  EXPECT_EQ(loaded.Options.TimeMs, 7000);
  EXPECT_EQ(loaded.Options.ShowCheck, 0);
  EXPECT_EQ(loaded.Options.ShowPoss, 1);
}

// Case is ignored and fal is enough for false. Any other word, and an empty value too, turns the
// flag on, which is why off gives 1.
TEST(SettingsFile, FlagsReadTheFirstThreeLetters) {
  const struct {
    const char* line;
    std::uint8_t SettingsValues::*flag;
    std::uint8_t value;
  } cases[] = {
      {"ShowCheck=No", &SettingsValues::ShowCheck, 0},   {"ShowCheck=off", &SettingsValues::ShowCheck, 1},
      {"ShowCheck=0", &SettingsValues::ShowCheck, 0},    {"ShowCheck=", &SettingsValues::ShowCheck, 1},
      {"ShowPoss=FALSE", &SettingsValues::ShowPoss, 0},  {"ShowPoss=yes", &SettingsValues::ShowPoss, 1},
      {"showposs = fal", &SettingsValues::ShowPoss, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.line).Options.*c.flag, c.value) << c.line;
}

// Zero, negative numbers and text that is no number fall back to the centre. A number too large
// for 32 bits still counts as large and ends at the cap, so 99999999999999 gives 1060 and not 290.
// On the narrow screen Left=300 is capped to 1, while the centre, (320 - 368) / 2 = -24, is raised
// to 0.
TEST(SettingsFile, WindowPositionIsTakenAboveZeroAndCapped) {
  const struct {
    const char* text;
    ScreenSize size;
    std::int32_t top, left;
  } cases[] = {
      {"Top=10\nLeft=20", screen, 10, 20},
      {"Top=99999\nLeft=99999", screen, 1060, 1522},
      {"Top=0\nLeft=-5", screen, 290, 776},
      {"Top=99999999999999\nLeft=99999999999999", screen, 1060, 1522},
      {"Top=-99999999999999", screen, 290, 776},
      {"Top=1x", screen, 290, 776},
      // A screen narrower than the window: the cap and the centre stay on the screen.
      {"Left=300", {320, 240, 368, 500}, 0, 1},
      {"", {320, 240, 368, 500}, 0, 0},
  };
  for (const auto& c : cases) {
    const LoadedSettings loaded = read(c.text, c.size);
    EXPECT_EQ(loaded.Top, c.top) << c.text;
    EXPECT_EQ(loaded.Left, c.left) << c.text;
  }
}

TEST(SettingsFile, SavedTextHoldsEveryValueInItsPlace) {
  SettingsValues values;
  values.Fails = 3;
  values.TimeMs = 20000;
  values.Wrong = 5;
  // Each slot holds its own index, so a printed number tells which slot it came from. Slot 0 is
  // filled but has no line in the file.
  const std::uint8_t colours[7] = {0, 1, 2, 3, 4, 5, 6};
  std::copy(std::begin(colours), std::end(colours), values.Colours);
  values.ShowCheck = 0;
  values.ShowPoss = 1;
  // Colours go out in the order N, E, P, B, K, L.
  EXPECT_EQ(FormatSettingsText(values, -7, 1234),
            "[QEL setup]\r\nFails=3\r\nTime=20\r\nWrong=5\r\nColourN=1\r\nColourE=3\r\nColourP=2\r\n"
            "ColourB=4\r\nColourK=5\r\nColourL=6\r\nShowCheck=false\r\nShowPoss=true\r\n\r\n"
            "[DLL form]\r\nTop=-7\r\nLeft=1234\r\n");

  // The position is 40, 50 here because a Top of -7 is written as given but would be read back as
  // the centre.
  const LoadedSettings back = read(FormatSettingsText(values, 40, 50));
  EXPECT_EQ(FormatSettingsText(back.Options, back.Top, back.Left), FormatSettingsText(values, 40, 50));
}

// The globals and ConfigFolder of one test, restored afterwards.
class SettingsFolder : public ::testing::Test {
 protected:
  // ConfigFolder needs its trailing slash, since the file name is appended to it directly. The
  // null stream gives the defaults without reading any file.
  void SetUp() override {
    saved_folder_ = ConfigFolder;
    ConfigFolder = dir_.path().string() + "/";
    ApplySettings(ReadSettingsText(nullptr, screen));
  }
  // Runs before the members are destroyed, so ConfigFolder no longer names the temporary directory
  // when dir_ goes.
  void TearDown() override {
    ConfigFolder = saved_folder_;
    ApplySettings(ReadSettingsText(nullptr, screen));
  }
  std::string settings_path() const { return dir_.file("QEL_DLL.ini"); }
  // Counts the direct entries of any kind, hidden files, links and folders included, so a leftover
  // under any name is noticed.
  int files_in_folder() const {
    return static_cast<int>(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()));
  }

  TempDir dir_;
  std::string saved_folder_;
};

TEST_F(SettingsFolder, SaveThenLoadGivesTheSameSettings) {
  OptFails = 2;
  OptTimeMs = 9000;
  OptColours[5] = 8;
  OptShowPoss = 1;
  ASSERT_TRUE(SaveSettings(33, 44));
  const std::string written = contents_of(settings_path());
  EXPECT_NE(written.find("Fails=2\r\nTime=9\r\n"), std::string::npos);
  EXPECT_NE(written.find("ColourK=8\r\n"), std::string::npos);
  EXPECT_NE(written.find("Top=33\r\nLeft=44\r\n"), std::string::npos);

  // Wipes the values set above, so those checked next can only have come from the file.
  ApplySettings(ReadSettingsText(nullptr, screen));
  LoadSettings(screen);
  EXPECT_EQ(OptFails, 2);
  EXPECT_EQ(OptTimeMs, 9000);
  EXPECT_EQ(OptColours[5], 8);
  EXPECT_EQ(OptShowPoss, 1);
  EXPECT_EQ(FormTop, 33);
  EXPECT_EQ(FormLeft, 44);
  EXPECT_EQ(files_in_folder(), 1);  // no temporary file left behind

  struct stat info {};
  ASSERT_EQ(::stat(settings_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0022, 0u);  // nobody else may rewrite it
}

TEST_F(SettingsFolder, SaveDropsCommentsAndUnknownKeysOfTheOldFile) {
  // The temporary stream closes at the end of the statement, so the file is complete before
  // LoadSettings opens it. Plain \n line ends are accepted here, while the save writes \r\n.
  std::ofstream(settings_path()) << "// mine\nColour=3\nFails=1\n";
  LoadSettings(screen);
  ASSERT_EQ(OptFails, 1);
  ASSERT_TRUE(SaveSettings(FormTop, FormLeft));
  // Comparing the whole file shows that the comment and the unknown key are gone. The 7 is the
  // length of Fails=0.
  std::string expected = saved_defaults;
  expected.replace(expected.find("Fails=0"), 7, "Fails=1");
  EXPECT_EQ(contents_of(settings_path()), expected);
}

TEST_F(SettingsFolder, MissingOrUnreadableFileLeavesTheDefaults) {
  // A value other than the default, so the 0 below shows that LoadSettings wrote the defaults and
  // did not merely leave the globals alone.
  OptWrong = 4;
  LoadSettings(screen);
  EXPECT_EQ(OptWrong, 0);
  EXPECT_EQ(FormTop, 290);

  fs::create_directory(settings_path());  // a folder in the file's place cannot be read
  OptWrong = 4;
  LoadSettings(screen);
  EXPECT_EQ(OptWrong, 0);
}

TEST_F(SettingsFolder, FailedSaveKeepsWhatWasThere) {
  // A folder in the file's place: the new file cannot replace it.
  fs::create_directory(settings_path());
  // With a file inside, the folder cannot be cleared away by a plain remove.
  std::ofstream(settings_path() + "/keep") << "x";
  EXPECT_FALSE(SaveSettings(1, 1));
  EXPECT_TRUE(fs::exists(settings_path() + "/keep"));
  // The one entry is the folder itself; a second would be a temporary file left by the failed
  // save.
  EXPECT_EQ(files_in_folder(), 1);
}

TEST_F(SettingsFolder, SaveReplacesALinkInsteadOfWritingThroughIt) {
  const std::string victim = dir_.file("victim");
  std::ofstream(victim) << "precious";
  // Opening the settings path for writing would follow this link and overwrite the victim, so the
  // save has to put a new file in the link's place.
  fs::create_symlink(victim, settings_path());
  ASSERT_TRUE(SaveSettings(5, 6));
  EXPECT_EQ(contents_of(victim), "precious");
  EXPECT_FALSE(fs::is_symlink(settings_path()));
  EXPECT_NE(contents_of(settings_path()).find("Top=5\r\n"), std::string::npos);
}

TEST_F(SettingsFolder, SaveCreatesAMissingConfigurationFolder) {
  ConfigFolder = dir_.file("config/vel-QEL") + "/";
  ASSERT_TRUE(SaveSettings(7, 8));
  EXPECT_TRUE(fs::is_regular_file(ConfigFolder + "QEL_DLL.ini"));
  const fs::perms perms = fs::status(dir_.file("config/vel-QEL")).permissions();
  EXPECT_EQ(perms & (fs::perms::group_write | fs::perms::others_write), fs::perms::none);
}

}  // namespace
