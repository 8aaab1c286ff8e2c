// The UCI front end over its real interface: the built engine on pipes, as a GUI runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_process.h"

namespace {

using lines = std::vector<std::string>;

// Sends the commands, then "isready", and returns every line before "readyok".
lines replies_to(EngineProcess& engine, const lines& commands) {
  for (const auto& c : commands) engine.send(c);
  // "isready" serves as a fence: commands are handled in order, so whatever comes before "readyok"
  // is the reply to the commands.
  engine.send("isready");
  lines got = engine.read_until("readyok");
  EXPECT_FALSE(got.empty()) << "no readyok";
  // EXPECT_FALSE does not end the function, so the empty case still has to be kept away from
  // pop_back.
  if (!got.empty()) got.pop_back();
  return got;
}

lines replies_to(const lines& commands) {
  EngineProcess engine;
  // Without this the banner lines would be counted as replies to the first command.
  engine.skip_banner();
  return replies_to(engine, commands);
}

// The order matters: the "uci" test compares the whole list, and others pick lines by index. The
// engine accepts more options than it lists, such as MultiPV, Ponder and MaterialWeight in the
// table further down.
const lines listed_options = {
    "option name Hash type spin default 64 min 2 max 256",
    "option name OwnBook type check default false",
    "option name Sinful type check default false",
    "option name Decent type check default false",
    "option name OwnMaterialWeight type spin default 100 min 0 max 1000",
    "option name OppMaterialWeight type spin default 100 min 0 max 1000",
    "option name PSTWeight type spin default 100 min 0 max 1000",
    "option name PawnStructureWeight type spin default 100 min 0 max 1000",
    "option name PassedPawnWeight type spin default 100 min 0 max 1000",
    "option name MobilityWeight type spin default 100 min 0 max 1000",
    "option name ThreatWeight type spin default 100 min 0 max 1000",
    "option name OwnKingAttackWeight type spin default 100 min 0 max 1000",
    "option name OppKingAttackWeight type spin default 100 min 0 max 1000",
    "option name KingShelterWeight type spin default 100 min 0 max 1000",
    "option name RepeatScore type spin default -100 min -30000 max 30000",
};

// Reads from the very first line, so nothing may be skipped here.
TEST(UciFrontEnd, BannerComesFirst) {
  EngineProcess engine;
  EXPECT_EQ(engine.read_line(), "info string Vorblit 2000 64bit");
  EXPECT_EQ(engine.read_line(), "info string compiled: 2022-10-20");
  EXPECT_EQ(engine.read_line(), "info string type help for some option descriptions");
}

TEST(UciFrontEnd, UciListsTheFifteenOptions) {
  lines expected = {"id name Vorblit 2000", "id author Vorblit developers"};
  expected.insert(expected.end(), listed_options.begin(), listed_options.end());
  expected.push_back("uciok");
  EXPECT_EQ(replies_to({"uci"}), expected);
}

TEST(UciFrontEnd, HelpPrintsFiveLines) {
  lines got = replies_to({"help"});
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], "type uci to see the engine informations and options it supports.");
  EXPECT_EQ(got[4], "Option RepeatScore: If there is repetition seen, the engine will return this value.");
}

TEST(UciFrontEnd, SilentLines) {
  // Unknown words, words that need a blank after them, and idle stop or ponderhit get no reply;
  // nothing may follow the one "readyok" either, or a silent line answered as "isready" would.
  EngineProcess engine;
  engine.skip_banner();
  EXPECT_EQ(replies_to(engine, {"debug on", "debug off", "debug", "go", "", "   ", "isready ", "Isready",
                                "isready\r\r", "stop", "ponderhit", "ucinewgame", "xyzzy"}),
            lines{});
  // If "isready " were answered, read_until would have stopped at that early "readyok", and the
  // one for the real "isready" would turn up here.
  EXPECT_EQ(engine.read_for(300), lines{});
}

TEST(UciFrontEnd, CarriageReturnBeforeNewlineIsDropped) {
  EngineProcess engine;
  engine.skip_banner();
  // Only one carriage return is dropped: "isready\r\r" in the test above stays an unknown word.
  engine.send_raw("isready\r\n");
  EXPECT_EQ(engine.read_line(), "readyok");
}

TEST(UciFrontEnd, OverlongLineIsReadInPieces) {
  // 65535 characters fill the reader's buffer; the rest of the line arrives as a line of its own.
  EngineProcess engine;
  engine.skip_banner();
  // The first piece is 65535 x's, an unknown word without a reply; the second is exactly
  // "isready". Read as one line of 65542 characters, it would get no answer.
  engine.send(std::string(65535, 'x') + "isready");
  EXPECT_EQ(engine.read_line(), "readyok");
}

// The commands go to one engine in order; the replies are those of all commands together, so a
// silent command leaves no trace in them.
struct setoption_case {
  lines commands;
  lines replies;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter. It prints
// the first command only, so a case needs at least one.
void PrintTo(const setoption_case& c, std::ostream* out) { *out << '"' << c.commands.front() << '"'; }

class SetOption : public testing::TestWithParam<setoption_case> {};

// Each case runs in an engine of its own, so no setting carries over to the next one.
TEST_P(SetOption, RepliesAsTheOptionTableSays) {
  EXPECT_EQ(replies_to(GetParam().commands), GetParam().replies);
}

// Numbers are read up to the first character that does not fit ("12abc" is 12, "x" is 0) and then
// clamped, even when they exceed 32 bits. Setting Hash to the size it already has gives no reply,
// whereas Ponder answers each time. Replies to number options repeat the name as typed ("hash"),
// those to check options use the table's spelling ("ownbook" becomes "OwnBook"). "yes", "true" and
// "1" count as true in either case, while "on" counts as false. PSTWeight and the Own and Opp
// weights are set without a reply.
INSTANTIATE_TEST_SUITE_P(
    Table, SetOption,
    testing::Values(
        setoption_case{{"setoption name hash value 128", "setoption name hash value 128"},
                       {"info string hash is set to 128mb"}},
        setoption_case{{"setoption name Hash value 64"}, {}},
        setoption_case{{"setoption name Hash value 1"}, {"info string Hash is set to 2mb"}},
        setoption_case{{"setoption name Hash value 99999999999"}, {"info string Hash is set to 256mb"}},
        setoption_case{{"setoption name Hash value -99999999999"}, {"info string Hash is set to 2mb"}},
        setoption_case{{"setoption name MobilityWeight value -5"},
                       {"info string MobilityWeight is set to 0"}},
        setoption_case{{"setoption name PSTWeight value 5000", "setoption name OwnMaterialWeight value 7",
                        "setoption name OppMaterialWeight value 7", "setoption name OwnKingAttackWeight value 7",
                        "setoption name OppKingAttackWeight value 7"},
                       {}},
        setoption_case{{"setoption name MaterialWeight value 1001", "setoption name ThreatWeight value 12abc",
                        "setoption name KingAttackWeight value x", "setoption name KingShelterWeight value 200",
                        "setoption name PassedPawnWeight value +3", "setoption name PawnStructureWeight value  42"},
                       {"info string MaterialWeight is set to 1000", "info string ThreatWeight is set to 12",
                        "info string KingAttackWeight is set to 0", "info string KingShelterWeight is set to 200",
                        "info string PassedPawnWeight is set to 3",
                        "info string PawnStructureWeight is set to 42"}},
        setoption_case{{"setoption name MultiPV value 0", "setoption name multipv value 301"},
                       {"info string MultiPV is set to 1", "info string multipv is set to 300"}},
        setoption_case{{"setoption name RepeatScore value -40000", "setoption name repeatscore value 12"},
                       {"info string RepeatScore is set to -30000", "info string repeatscore is set to 12"}},
        setoption_case{{"setoption name Ponder value yes", "setoption name Ponder value TRUE",
                        "setoption name ponder value on", "setoption name Ponder value 1"},
                       {"info string Ponder is set to true", "info string Ponder is set to true",
                        "info string Ponder is set to false", "info string Ponder is set to true"}},
        setoption_case{{"setoption name ownbook value true", "setoption name Sinful value Yes",
                        "setoption name Decent value no", "setoption name UCI_AnalyseMode value true"},
                       {"info string OwnBook is set to true", "info string Sinful is set to true",
                        "info string Decent is set to false", "info string UCI_AnalyseMode is set to true"}},
        // MaxDepth is stored silently; unknown names, a doubled blank before "value", a missing or
        // misplaced "value " are ignored.
        setoption_case{{"setoption name MaxDepth value 4", "setoption name Nonsense value 4",
                        "setoption name Hash  value 3", "setoption name Hash", "setoption value 3 name Hash",
                        "setoption Hash value 3"},
                       {}}));

// Hash takes effect as 256 but is listed as 999. The two setoption replies come first, then the
// two id lines, so the options start at index 4 and Sinful, the third of them, is at 6.
TEST(UciFrontEnd, ListingShowsTheValueAsTyped) {
  EngineProcess engine;
  engine.skip_banner();
  lines got = replies_to(engine, {"setoption name Hash value 999", "setoption name sinful value TRUE", "uci"});
  ASSERT_GE(got.size(), 7u);
  EXPECT_EQ(got[0], "info string Hash is set to 256mb");
  EXPECT_EQ(got[4], "option name Hash type spin default 999 min 2 max 256");
  EXPECT_EQ(got[6], "option name Sinful type check default TRUE");
}

TEST(UciFrontEnd, LongValuesAreEchoedWhole) {
  // Listing lines of 4094 to 4097 characters sit around the size of the formatting buffer.
  const std::string frame = "option name PSTWeight type spin default  min 0 max 1000";
  for (std::size_t length : {4094u, 4095u, 4096u, 4097u, 60000u}) {
    // The frame has 55 characters, so a line of 4096 needs 4041 sevens. The longest command, with
    // 59945 sevens, still fits the 65535 characters that the reader takes as one line.
    const std::string value(length - frame.size(), '7');
    EngineProcess engine;
    engine.skip_banner();
    lines got = replies_to(engine, {"setoption name PSTWeight value " + value, "uci"});
    ASSERT_GE(got.size(), 9u);
    // PSTWeight is set silently, so the listing starts at index 0: two id lines and six options
    // come before this one.
    EXPECT_EQ(got[8], "option name PSTWeight type spin default " + value + " min 0 max 1000") << length;
  }
}

TEST(UciFrontEnd, QuitAndEndOfInputExitWithZero) {
  {
    EngineProcess engine;
    engine.send("quit");
    EXPECT_EQ(engine.wait_exit(), 0);
  }
  {
    EngineProcess engine;
    engine.send_raw("isready");  // a last line without its newline is still executed
    // Closing the input marks the end of the unfinished line. The output stays open, so the banner
    // and the reply can still be read afterwards.
    engine.close_input();
    engine.skip_banner();
    EXPECT_EQ(engine.read_line(), "readyok");
    EXPECT_EQ(engine.wait_exit(), 0);
  }
}

TEST(UciFrontEnd, SocketShutForSendingEndsASearchAndTheProcess) {
  // A GUI may give the engine a socket and shut only its own sending side: that is the end of
  // the input too, seen at the next time check.
  EngineProcess engine({VORBLIT_BINARY}, "", EngineProcess::input_channel::socket);
  engine.skip_banner();
  engine.send("go infinite");
  // Gives the search time to start, so that the end of input meets a running search and not the
  // idle command loop.
  engine.read_for(200);
  engine.shut_down_input();
  // An infinite search does not end by itself, so an exit within the limit shows that the end of
  // input was noticed.
  EXPECT_EQ(engine.wait_exit(2000), 0);
}

TEST(UciFrontEnd, ClosedOutputDoesNotKillTheEngine) {
  EngineProcess engine;
  // Writing to a pipe without a reader raises SIGPIPE, which kills a process by default. The
  // engine must survive the replies to "uci" and "help" and still reach "quit" to exit with 0.
  engine.close_output();
  engine.send("uci");
  engine.send("help");
  engine.send("quit");
  EXPECT_EQ(engine.wait_exit(), 0);
}

}  // namespace
