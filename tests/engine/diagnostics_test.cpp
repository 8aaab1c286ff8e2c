/*
 * Checks the text that the diagnostic functions print or append to files, byte for byte. Each test
 * that needs a position sets it as the root first, then captures standard output or reads back the
 * file written. The file tests move into a temporary directory beforehand, because the dump files
 * are opened by bare names relative to the working directory.
 */
#include "diagnostics.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>

#include "board.h"
#include "options.h"
#include "root_position.h"
#include "temp_dir.h"

namespace {

class Diagnostics : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    set_option_defaults();
    init_settings();
  }

  // Reads the whole file, newlines included. A file that cannot be opened gives an empty string,
  // so a dump that was never written shows up as a failed comparison.
  static std::string contents(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(Diagnostics, BoardDiagramOfTheStartPosition) {
  set_root_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  testing::internal::CaptureStdout();
  print_board();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\n8  r n b q k b n r\n7  o o o o o o o o\n6  . . . . . . . .\n5  . . . . . . . .\n"
            "4  . . . . . . . .\n3  . . . . . . . .\n2  P P P P P P P P\n1  R N B Q K B N R\n\n"
            "   a b c d e f g h\n\n");
}

// The men stand in opposite corners and on a7 and h2, so a diagram with files or ranks reversed
// would differ, which the start position shows less clearly. Black is to move, yet rank 8 stays on
// top.
TEST_F(Diagnostics, BoardDiagramPutsEverySquareInItsPlace) {
  set_root_position("7k/p7/8/8/8/8/7P/K7 b - - 0 1");
  testing::internal::CaptureStdout();
  print_board();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\n8  . . . . . . . k\n7  o . . . . . . .\n6  . . . . . . . .\n5  . . . . . . . .\n"
            "4  . . . . . . . .\n3  . . . . . . . .\n2  . . . . . . . P\n1  K . . . . . . .\n\n"
            "   a b c d e f g h\n\n");
}

// The number before the first colon counts minutes and the rest seconds: "5:30" is 5 x 60 + 30 =
// 330, and "90" without a colon is 90 x 60 = 5400. An empty part counts as zero. The echoed line
// must show the same total as the return value.
TEST_F(Diagnostics, ClockTexts) {
  const struct {
    const char* text;
    int seconds;
  } cases[] = {
      {"5:30", 330}, {"90", 5400}, {"0:45", 45}, {":45", 45}, {"7:", 420}, {"", 0},
      {"1:2:3", 83},  // further colons are skipped, so the seconds read "23"
      {"99999999999:0", INT_MAX},  // saturates instead of overflowing
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(parse_clock_text(c.text), c.seconds) << c.text;
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "# Total Initial Time = " + std::to_string(c.seconds) + " sec.\n")
        << c.text;
  }
}

// The move counters 12 and 40 are left out of the printed text, while the partial castling rights
// and the en passant square are kept.
TEST_F(Diagnostics, PositionTextOnStandardOutput) {
  set_root_position("r3k2r/8/8/3pP3/8/8/8/R3K3 w Qk d6 12 40");
  testing::internal::CaptureStdout();
  print_position_text();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "r3k2r/8/8/3pP3/8/8/8/R3K3 w Qk d6\n");
}

TEST_F(Diagnostics, EpdLinesAreAppendedWithTheirMove) {
  TempDir dir;
  ScopedWorkingDir in_dir(dir.path());
  set_root_position("8/4P3/8/8/8/8/8/k3K3 w - - 0 1");
  // Move 0 means no move, so the line ends after the en passant field without an "am" entry.
  append_position_epd(0);
  append_position_epd(root_move("e7e8q"));
  // The root changes between two appends to show that each line describes the root of its own call
  // and that earlier lines survive.
  set_root_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  append_position_epd(root_move("g1f3"));
  EXPECT_EQ(contents("futility_test.epd"),
            "8/4P3/8/8/8/8/8/k3K3 w - -\n"
            "8/4P3/8/8/8/8/8/k3K3 w - - am e7e8q;\n"
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - am g1f3;\n");
}

TEST_F(Diagnostics, OutOfBookLinesGoToTheFileOfTheColour) {
  TempDir dir;
  ScopedWorkingDir in_dir(dir.path());
  set_root_position("8/8/8/8/8/8/8/K6k b - - 0 1");
  append_out_of_book(WHITE);
  append_out_of_book(BLACK);
  append_out_of_book(5);  // any colour but White is Black's file
  EXPECT_EQ(contents("wOutOfBook.dbk"), "8/8/8/8/8/8/8/K6k b - -\n");
  EXPECT_EQ(contents("bOutOfBook.dbk"), "8/8/8/8/8/8/8/K6k b - -\n8/8/8/8/8/8/8/K6k b - -\n");
}

TEST_F(Diagnostics, UnwritableDumpFileIsSkipped) {
  TempDir dir;
  ScopedWorkingDir in_dir(dir.path());
  // The directory takes the very name of the dump file, so opening it fails whatever the user's
  // permissions are. The call must then return without printing anything.
  std::filesystem::create_directory("futility_test.epd");  // a directory cannot be appended to
  set_root_position("8/8/8/8/8/8/8/K6k w - - 0 1");
  testing::internal::CaptureStdout();
  append_position_epd(0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(std::filesystem::is_directory("futility_test.epd"));
}

}  // namespace
