#include "book.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "board.h"
#include "fen.h"
#include "move_text.h"
#include "options.h"
#include "random.h"
#include "root_position.h"
#include "temp_dir.h"
#include "think.h"
#include "uci.h"

namespace {

// Moves in the book's own encoding.
constexpr std::uint16_t E2E4 = 0x031C;
constexpr std::uint16_t D2D4 = 0x02DB;
constexpr std::uint16_t G1F3 = 0x0195;
constexpr std::uint16_t E7E8Q = 0x4D3C;

std::string hex(std::uint64_t key) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(key));
  return text;
}

void put_big_endian(std::string& out, std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::string encode(const std::vector<book_entry>& entries) {
  std::string bytes;
  for (const auto& e : entries) {
    put_big_endian(bytes, e.key, 8);
    put_big_endian(bytes, e.move, 2);
    put_big_endian(bytes, e.weight, 2);
    put_big_endian(bytes, e.learn, 4);
  }
  return bytes;
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// `count` entries of one key, moves numbered from 1 (all of them valid move encodings).
std::vector<book_entry> run_of(std::uint64_t key, int count, std::uint16_t weight = 1) {
  std::vector<book_entry> run;
  for (int i = 0; i < count; ++i) run.push_back({key, static_cast<std::uint16_t>(i + 1), weight, 0});
  return run;
}

std::vector<book_entry> join(std::vector<book_entry> a, const std::vector<book_entry>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class BookFile : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_name_ = engine_settings.book_file;
    engine_settings.book_file = dir_.file("book.bin");
    engine_srand(12345);
  }
  void TearDown() override { engine_settings.book_file = saved_name_; }

  void write_book(const std::vector<book_entry>& entries, std::size_t cut = 0) {
    std::string bytes = encode(entries);
    bytes.resize(bytes.size() - cut);
    write_file(engine_settings.book_file, bytes);
  }

  // The probe's answer, with "" for no move.
  std::string probe(std::uint64_t key) {
    char text[BOOK_MOVE_TEXT_SIZE] = "none";
    return probe_book(key, text) ? std::string(text) : std::string();
  }

  TempDir dir_;
  std::string saved_name_;
};

TEST(BookKey, TableIsThePublishedOne) {
  EXPECT_EQ(hex(polyglot_random[0]), "9D39247E33776D41");
  EXPECT_EQ(hex(polyglot_random[780]), "F8D626AAAF278509");
}

TEST(BookKey, KnownPositions) {
  const struct {
    const char* text;
    const char* key;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", "463B96181691FC9C"},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3", "823C9B50FD114196"},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -", "823C9B50FD114196"},
      {"rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6", "0756B94461C50FB0"},
      {"rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR b KQkq -", "662FAFB965DB29D4"},
      {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6", "22A48B5A8E47FF78"},
      {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPPKPPP/RNBQ1BNR b kq -", "652A607CA3F242C1"},
      {"rnbq1bnr/ppp1pkpp/8/3pPp2/8/8/PPPPKPPP/RNBQ1BNR w - -", "00FDD303C946BDD9"},
      {"rnbqkbnr/p1pppppp/8/8/PpP4P/8/1P1PPPP1/RNBQKBNR b KQkq c3", "3C8123EA7B067637"},
      {"rnbqkbnr/p1pppppp/8/8/P6P/R1p5/1P1PPPP1/1NBQKBNR b Kkq -", "5C3F9B829B279560"},
      {"r1b1k2r/ppp2ppp/2n2n2/q3p3/Pb6/2NP1N2/1PP1BPPP/R1BQK2R w KQkq -", "7FF6E2832A839205"},
      {"r1bqkbnr/2pn1ppp/p3p3/3p4/PpPPP3/4BP2/1P1N2PP/R2QKBNR b KQkq c3", "F7CE2215120308AA"},
      {"r1bqkbnr/2pn1ppp/p3p3/3p4/PpPPP3/4BP2/1P1N2PP/R2QKBNR b KQkq -", "F7F4B1CDA08361C8"},
      {"4k3/8/8/8/8/8/8/4K3 w - -", "5E854D7A97EB14C6"},
      // FEN counters after the four fields change nothing; a missing en-passant field is "-".
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "463B96181691FC9C"},
      {"rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR b KQkq", "662FAFB965DB29D4"},
  };
  for (const auto& c : cases) EXPECT_EQ(hex(book_key(c.text)), c.key) << c.text;
}

TEST(BookKey, EnPassantNeedsACapturingPawnOfTheSideToMove) {
  // A white pawn beside the black pawn that stepped, but Black to move: not hashed.
  EXPECT_EQ(book_key("4k3/8/8/3pP3/8/8/8/4K3 b - d6"), book_key("4k3/8/8/3pP3/8/8/8/4K3 b - -"));
  // The same pawns with White to move: hashed.
  EXPECT_NE(book_key("4k3/8/8/3pP3/8/8/8/4K3 w - d6"), book_key("4k3/8/8/3pP3/8/8/8/4K3 w - -"));
  // Pawns on the a- and h-files look only inwards.
  EXPECT_NE(book_key("4k3/8/8/Pp6/8/8/8/4K3 w - b6"), book_key("4k3/8/8/Pp6/8/8/8/4K3 w - -"));
  EXPECT_EQ(book_key("4k3/8/8/p6P/8/8/8/4K3 w - a6"), book_key("4k3/8/8/p6P/8/8/8/4K3 w - -"));
}

TEST(BookKey, MalformedTextsStayOnTheBoard) {
  // Too many squares, unknown letters and a foreign en-passant field must not reach past the
  // table; what they hash to does not matter.
  for (const char* text : {"", "88888888K w", "8/8/8/8/8/8/8/8/8/8/KKKK w KQkq z9", "xyz? b - h",
                           "PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP w"})
    book_key(text);
}

TEST(BookMoveText, Encodings) {
  const struct {
    std::uint16_t move;
    const char* text;
  } cases[] = {
      {E2E4, "e2e4"},   {G1F3, "g1f3"},   {E7E8Q, "e7e8q"},  {0x1D3C, "e7e8n"}, {0x2D3C, "e7e8b"},
      {0x3D3C, "e7e8r"}, {0x0107, "e1g1"}, {0x0100, "e1c1"}, {0x0F3F, "e8g8"}, {0x0F38, "e8c8"},
      // Only the four king-takes-rook texts are castling; a rook's move to h1 stays as it is.
      {0x0FC7, "h8h1"}, {0x0000, "a1a1"}, {0x7FFF, "h8h8"},
  };
  for (const auto& c : cases) {
    char text[BOOK_MOVE_TEXT_SIZE];
    book_move_to_text(text, c.move);
    EXPECT_STREQ(text, c.text) << std::hex << c.move;
  }
}

TEST_F(BookFile, FindsTheRunOfAKeyAnywhereInTheFile) {
  std::vector<book_entry> book;
  for (std::uint64_t key = 10; key <= 90; key += 10) book.push_back({key, E2E4, 1, 0});
  book.push_back({0xFFFFFFFFFFFFFFF0ull, D2D4, 1, 0});  // compared unsigned
  write_book(book);
  for (const auto& e : book) EXPECT_EQ(probe(e.key), e.move == E2E4 ? "e2e4" : "d2d4") << e.key;
  EXPECT_EQ(probe(5), "");    // below every key
  EXPECT_EQ(probe(55), "");   // between two keys
  EXPECT_EQ(probe(~0ull), "");  // above every key
}

TEST_F(BookFile, ChoosesUniformlyAmongTheEntriesOfItsKey) {
  // Weights play no part beyond a zero sum, and the next key's entries are never taken.
  write_book({{7, E2E4, 1000, 0}, {7, D2D4, 0, 0}, {7, G1F3, 0, 0}, {8, E7E8Q, 5, 0}});
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) seen.insert(probe(7));
  EXPECT_EQ(seen, (std::set<std::string>{"e2e4", "d2d4", "g1f3"}));
}

TEST_F(BookFile, ChoiceFollowsTheEngineGenerator) {
  write_book(run_of(7, 5));
  for (unsigned seed : {1u, 2u, 99u}) {
    engine_srand(seed);
    const int expected = engine_rand() % 5;
    char text[BOOK_MOVE_TEXT_SIZE];
    book_move_to_text(text, static_cast<std::uint16_t>(expected + 1));
    engine_srand(seed);
    EXPECT_EQ(probe(7), text) << seed;
  }
}

TEST_F(BookFile, WeightsAddingUpToZeroGiveNoMove) {
  write_book(join(join(run_of(3, 1), run_of(7, 4, 0)), run_of(9, 1)));
  EXPECT_EQ(probe(7), "");
  EXPECT_NE(probe(3), "");
  EXPECT_NE(probe(9), "");
}

TEST_F(BookFile, AtMostAHundredEntriesForOneKey) {
  write_book(join(join(run_of(1, 1), run_of(2, BOOK_ENTRY_LIMIT)),
                  join(run_of(3, BOOK_ENTRY_LIMIT + 1), run_of(4, 1))));
  EXPECT_NE(probe(2), "");
  EXPECT_EQ(probe(3), "");
  EXPECT_NE(probe(1), "");
  EXPECT_NE(probe(4), "");
}

TEST_F(BookFile, ARunOfAHundredEndingTheFileIsAnswered) {
  write_book(join(run_of(1, 3), run_of(2, BOOK_ENTRY_LIMIT)));
  EXPECT_NE(probe(2), "");
}

TEST_F(BookFile, TruncatedLastEntryIsAbsent) {
  // Three whole entries and half of a fourth: the cut entry does not exist, and the search
  // still reads the whole entries at their own offsets.
  write_book({{10, E2E4, 1, 0}, {20, D2D4, 1, 0}, {30, G1F3, 1, 0}, {40, E7E8Q, 1, 0}}, 8);
  EXPECT_EQ(probe(10), "e2e4");
  EXPECT_EQ(probe(20), "d2d4");
  EXPECT_EQ(probe(30), "g1f3");
  EXPECT_EQ(probe(40), "");
  EXPECT_EQ(probe(35), "");
}

TEST_F(BookFile, TruncationInsideARunEndsTheRun) {
  write_book({{10, E2E4, 1, 0}, {20, D2D4, 1, 0}, {20, G1F3, 1, 0}}, 1);
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) seen.insert(probe(20));
  EXPECT_EQ(seen, std::set<std::string>{"d2d4"});
}

TEST_F(BookFile, FilesWithoutAWholeEntryGiveNoMoveAndNoMessage) {
  for (std::size_t size : {0u, 1u, 15u}) {
    std::string bytes = encode({{0, E2E4, 1, 0}});  // key 0, so a zero-filled read would match
    bytes.resize(size);
    write_file(engine_settings.book_file, bytes);
    testing::internal::CaptureStdout();
    EXPECT_EQ(probe(0), "") << size;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << size;
  }
}

TEST_F(BookFile, MissingFileNamesTheFileItLookedFor) {
  engine_settings.book_file = dir_.file("absent.bin");
  testing::internal::CaptureStdout();
  EXPECT_EQ(probe(1), "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "info string " + engine_settings.book_file + " book is not found\n");
}

TEST_F(BookFile, TestBookFromRealGames) {
  engine_settings.book_file = TEST_DATA_DIR "/test-book.bin";
  std::set<std::string> first_moves;
  for (int i = 0; i < 1000; ++i) first_moves.insert(probe(0x463B96181691FC9Cull));
  EXPECT_EQ(first_moves.size(), 20u);
  EXPECT_TRUE(first_moves.count("e2e4") && first_moves.count("g1f3") && first_moves.count("c2c3"));

  const std::set<std::string> replies_to_e4 = {"b7b5", "h7h6", "g8h6", "c7c5", "e7e5",
                                               "d7d6", "e7e6", "f7f6", "g7g5"};
  std::set<std::string> seen;
  for (int i = 0; i < 500; ++i) seen.insert(probe(0x823C9B50FD114196ull));
  EXPECT_EQ(seen, replies_to_e4);

  EXPECT_EQ(probe(0x7FF6E2832A839205ull), "e1g1");  // stored as e1h1
  EXPECT_EQ(probe(0xF7CE2215120308AAull), "b4c3");  // en passant
  EXPECT_EQ(probe(0xF7F4B1CDA08361C8ull), "");
  EXPECT_EQ(probe(0x5E854D7A97EB14C6ull), "");
}

// The book's own encoding of a coordinate move text such as "e2e4" or "e7e8q".
std::uint16_t book_move(const char* text) {
  const int promotion = text[4] ? static_cast<int>(std::string(" nbrq").find(text[4])) : 0;
  return static_cast<std::uint16_t>(promotion << 12 | (text[1] - '1') << 9 | (text[0] - 'a') << 6 |
                                    (text[3] - '1') << 3 | (text[2] - 'a'));
}

// The book asked for the root position, as the search asks it before it starts.
class BookAtRoot : public BookFile {
 protected:
  static void SetUpTestSuite() {
    set_option_defaults();
    init_settings();
  }
  void SetUp() override {
    BookFile::SetUp();
    own_book_enabled = 1;
    searches_since_book = 0;
    search_control = search_control_record{};
  }
  void TearDown() override {
    own_book_enabled = 0;
    BookFile::TearDown();
  }

  // Sets the position and writes a book whose only entry for it is the move.
  void book_for(const char* fen, const char* move) {
    set_root_position(fen);
    char text[POSITION_TEXT_SIZE];
    position_to_text(text);
    write_book({{book_key(text), book_move(move), 1, 0}});
  }

  // The root move's text, or "" for none, and what was printed on the way.
  std::string ask(std::string& printed) {
    testing::internal::CaptureStdout();
    const packed_move move = book_move_for_root();
    printed = testing::internal::GetCapturedStdout();
    return move ? std::string(move_to_text(move)) : std::string();
  }
};

TEST_F(BookAtRoot, AMoveThePositionAllowsIsAnnouncedAndUsed) {
  book_for(start_fen, "e2e4");
  std::string printed;
  EXPECT_EQ(ask(printed), "e2e4");
  EXPECT_EQ(printed, "info string book move is e2e4\n");
}

TEST_F(BookAtRoot, CastlingStoredAsKingTakesRookBecomesTheCastlingMove) {
  book_for("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R b KQkq - 0 1", "e8a8");
  std::string printed;
  EXPECT_EQ(ask(printed), "e8c8");
  EXPECT_EQ(printed, "info string book move is e8c8\n");
}

TEST_F(BookAtRoot, MovesThePositionDoesNotAllowAreAnnouncedAndIgnored) {
  const struct {
    const char* fen;
    const char* move;
  } cases[] = {
      {start_fen, "e2e5"},                            // no such move
      {"4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1", "e2c3"},  // the knight is pinned to its king
      {"4k3/8/8/8/8/8/8/4K2R w - - 0 1", "e1h1"},     // castling without the right
  };
  for (const auto& c : cases) {
    book_for(c.fen, c.move);
    std::string printed;
    EXPECT_EQ(ask(printed), "") << c.fen;
    EXPECT_EQ(printed.rfind("info string book move is ", 0), 0u) << printed;
    char text[POSITION_TEXT_SIZE];
    position_to_text(text);
    EXPECT_EQ(text, std::string(c.fen).substr(0, std::string(c.fen).rfind(" 0 1")));
  }
}

TEST_F(BookAtRoot, AskedOnlyEarlyInTheGameAndInTimedSearches) {
  book_for(start_fen, "g1f3");
  const struct {
    const char* what;
    void (*set)();
    bool asked;
  } cases[] = {
      {"every condition met", [] {}, true},
      {"OwnBook off", [] { own_book_enabled = 0; }, false},
      {"game ply 70", [] { game_ply = 70; }, true},
      {"game ply 71", [] { game_ply = 71; }, false},
      {"two searches since the book", [] { searches_since_book = 2; }, true},
      {"three searches since the book", [] { searches_since_book = 3; }, false},
      {"infinite search", [] { search_control.infinite_search = 1; }, false},
      {"pondering", [] { search_control.pondering = 1; }, false},
  };
  for (const auto& c : cases) {
    SetUp();
    c.set();
    std::string printed;
    EXPECT_EQ(ask(printed), c.asked ? "g1f3" : "") << c.what;
    EXPECT_EQ(printed.empty(), !c.asked) << c.what;  // not even the file is looked for
    game_ply = 0;
  }
}

}  // namespace
