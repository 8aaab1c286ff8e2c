// The handicap modes inside the test process, with the random generator seeded by the test.
#include "handicap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board.h"
#include "eval.h"
#include "go.h"
#include "move_text.h"
#include "movegen.h"
#include "options.h"
#include "root_position.h"
#include "random.h"
#include "search.h"
#include "think.h"
#include "tt.h"
#include "uci.h"

namespace {

// The first value random_between(1, 100) gives after seeding with the seed.
int first_draw(unsigned seed) {
  // Seeding again with the same value repeats the sequence, so a test can learn a seed's first
  // draw here and then reseed to make the code under test meet that draw. The call leaves the
  // generator one draw on, so callers must reseed before they rely on it.
  engine_srand(seed);
  return random_between(1, 100);
}

// A seed whose first draw of 1 to 100 lies within lo to hi.
unsigned seed_drawing(int lo, int hi) {
  // The loop has no upper limit: it ends only when some seed hits the range, so lo to hi must
  // overlap 1 to 100.
  for (unsigned seed = 1;; ++seed) {
    const int r = first_draw(seed);
    if (r >= lo && r <= hi) return seed;
  }
}

// Shared ground for the tests of global engine state. Defaults and the transposition table are set
// up once for the suite, while SetUp puts back the globals that the cases change.
class Handicap : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    set_option_defaults();
    init_settings();
    tt_allocate(2);
  }
  static void TearDownTestSuite() { tt_free(); }

  // Some tests also call this by hand between the rows of a table, so it must stay repeatable and
  // must not allocate anything.
  void SetUp() override {
    engine_settings.sinful = engine_settings.decent = engine_settings.analyse_mode = 0;
    reset_handicap_counters();
    reset_margin_ranges();
    search_control = search_control_record{};
    clear_search_moves();
    // With the counters at zero and this at 1, the ratios of handicaps to searches start at 0,
    // below their limits.
    searches_since_book = 1;
  }

  // A search of the root to a fixed depth without a clock that could end it early; the lines
  // it printed come back.
  static std::string search_to_depth(int depth, unsigned seed) {
    // The depth is the limit meant to stop the search; the time values of 300000 ms, five minutes,
    // are far beyond what these shallow depths need.
    search_control.fixed_movetime = 1;
    search_control.time_budget_ms = 300000;
    search_control.bench_mode = 1;
    move_time_ms = 300000;
    depth_limit = depth;
    time_mode = 3;
    // Seeded as the last step before the search, so that the seed's first draw goes to think().
    // The move chosen is read from pv_table[0][0] afterwards.
    engine_srand(seed);
    testing::internal::CaptureStdout();
    think(0);
    return testing::internal::GetCapturedStdout();
  }

  static bool legal_at_root(packed_move move) {
    // Ply 0 makes the generator fill the slice between move_list_start[0] and move_list_start[1]
    // that the loop walks.
    search_ply = 0;
    generate_all_moves();
    for (int i = move_list_start[0]; i < move_list_start[1]; ++i) {
      // Generated moves may still be illegal, and play_move() answers that. take_back() follows
      // only a move that was played, so the board is at the root again on return.
      if (move_list[i].move != move || !play_move(move)) continue;
      take_back();
      return true;
    }
    return false;
  }

  // The first move of the last multipv report's line.
  static std::string reported_best(const std::string& output) {
    // The spaces matter: " pv " does not match inside "multipv". For "... multipv 1 ... pv e2e4
    // a7a6" the text after those four characters runs up to the next space and gives "e2e4".
    // Output without a multipv report gives an empty string.
    const std::size_t at = output.rfind(" pv ");
    if (at == std::string::npos || output.rfind("multipv 1") == std::string::npos) return "";
    return output.substr(at + 4, output.find_first_of(" \n", at + 4) - at - 4);
  }
};

constexpr const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* five_plies = "e2e4 e7e5 g1f3 b8c6 f1c4";

// The first row meets every condition and each later row breaks one of them, so a failure names
// the condition at fault. In the ratio row 10 handicaps in 11 searches make 0.909, just over the
// limit.
TEST_F(Handicap, SinfulTriggersOnlyInTimedGameSearchesFromTheFifthPly) {
  const unsigned acts = seed_drawing(1, 90);
  const struct {
    const char* what;
    const char* moves;
    // Lambdas without captures convert to this plain function pointer; they can change only
    // globals, which is all the rows need.
    void (*set)();
    unsigned seed;
    bool active;
  } cases[] = {
      {"fifth ply, r within 90", five_plies, [] {}, acts, true},
      {"fourth ply", "e2e4 e7e5 g1f3 b8c6", [] {}, acts, false},
      {"r above 90", five_plies, [] {}, seed_drawing(91, 100), false},
      {"analysis mode", five_plies, [] { engine_settings.analyse_mode = 1; }, acts, false},
      {"infinite search", five_plies, [] { search_control.infinite_search = 1; }, acts, false},
      {"Decent on as well", five_plies, [] { engine_settings.decent = 1; }, acts, false},
      {"ratio above 0.9", five_plies, [] { handicap_search_count = 10; searches_since_book = 11; },
       acts, false},
  };
  for (const auto& c : cases) {
    // Clears what the previous row's set() left behind, such as analyse_mode.
    SetUp();
    engine_settings.sinful = 1;
    set_root_position(start, c.moves);
    // Must come after SetUp(), which would wipe the row's change.
    c.set();
    engine_srand(c.seed);
    sinful_trigger();
    EXPECT_EQ(handicap_active, c.active ? 1 : 0) << c.what;
  }
}

TEST_F(Handicap, SetupMakesEveryLegalMoveALineOnlyWhenActive) {
  set_root_position(start, five_plies);
  engine_settings.multipv = 7;  // the option has no lasting effect
  handicap_setup();
  EXPECT_EQ(engine_settings.multipv, 1);
  EXPECT_EQ(handicap_margin, 100);
  EXPECT_EQ(handicap_search_count, 0);

  handicap_active = 1;
  // The widest blunder chances in the margin test end at a draw of 26, so 27 and up gives the
  // small range for any evaluation.
  engine_srand(seed_drawing(27, 100));  // beyond the blunder chances: the small range
  handicap_setup();
  EXPECT_EQ(engine_settings.multipv, count_legal_moves());
  EXPECT_EQ(handicap_search_count, 1);
  EXPECT_GE(handicap_margin, 25);
  EXPECT_LE(handicap_margin, 60);

  // Decent handicaps every search, with a margin of 0 for the choice.
  reset_margin_ranges();
  // The search counter is not reset here, so this second handicapped setup takes it from 1 to 2.
  engine_settings.decent = 1;
  handicap_setup();
  EXPECT_EQ(handicap_active, 1);
  EXPECT_EQ(handicap_margin, 0);
  EXPECT_EQ(handicap_search_count, 2);
}

// The big bounds follow one sum S: the mover's negative terms as positive amounts, plus the other
// side's threats. Each widened row has 100 + 10S and 150 + 50S; king -80 with threats 10 gives S =
// 90, so 1000 and 4650. A positive king term adds nothing, and S = 0 leaves the starting 150 to
// 200.
TEST_F(Handicap, WideningFollowsTheWeaknessesOfTheSideToMove) {
  set_root_position(start);
  const struct {
    int king, threats, pawns, mobility;  // the mover's terms, the other side's threats
    int small_min, small_max, big_min, big_max;
  } cases[] = {
      {0, 0, 0, 0, 25, 50, 150, 200},
      {-80, 0, 0, 0, 40, 80, 900, 4150},
      {-80, 10, 0, 0, 40, 100, 1000, 4650},  // threats add half the king term to the small top
      {40, 10, 0, 0, 25, 75, 200, 650},
      {0, 0, -50, 0, 39, 80, 600, 2650},
      {0, 0, 0, -500, 50, 100, 5100, 25150},
      {-80, 0, -50, -50, 50, 100, 1900, 9150},
  };
  for (const auto& c : cases) {
    // Without this a row would begin with the bounds the previous row had widened.
    reset_margin_ranges();
    // White is to move in the start position, so its own terms count, and the threats are Black's.
    weighted_king_danger[WHITE] = c.king;
    weighted_threats[BLACK] = c.threats;
    weighted_pawn_structure[WHITE] = c.pawns;
    weighted_mobility[WHITE] = c.mobility;
    widen_margin_ranges();
    EXPECT_EQ(small_margin_min, c.small_min) << c.king << " " << c.pawns << " " << c.mobility;
    EXPECT_EQ(small_margin_max, c.small_max) << c.king << " " << c.threats;
    EXPECT_EQ(big_margin_min, c.big_min) << c.king << " " << c.threats;
    EXPECT_EQ(big_margin_max, c.big_max) << c.king << " " << c.threats;
  }
  // Terms that would overflow the big bounds leave them far beyond every clamp instead.
  reset_margin_ranges();
  // Ten times this amount does not fit in a 32-bit int. The 700 checked below is the highest clamp
  // that the margin test expects of a big blunder.
  weighted_king_danger[WHITE] = -2000000000;
  widen_margin_ranges();
  EXPECT_GT(big_margin_min, 700);
  EXPECT_GT(big_margin_max, 700);
}

// The tiers scale the same clamps: a big blunder is 300 to 700 in the low tier, three quarters of
// that in the middle and half at the top. A blunder's 150 to 200 shrinks likewise, with 112.5 cut
// to 112. The chances shrink too, as a better evaluation narrows the ranges of r. In the ratio
// rows 1 of 10 big blunders or 3 of 10 blunders is spent, while 2 of 10 is not.
TEST_F(Handicap, MarginDrawByTierChanceAndRatio) {
  // The widened ranges of the king-danger example: small 40-80, big 900-4150.
  small_margin_min = 40, small_margin_max = 80, big_margin_min = 900, big_margin_max = 4150;
  const struct {
    const char* what;
    int eval, r_lo, r_hi;
    int big_before, blunder_before, since_book;
    int lo, hi;
    int* counter;
  } cases[] = {
      {"top tier big blunder", 2600, 1, 1, 0, 0, 1, 150, 350, &big_blunder_count},
      {"top tier blunder", 2600, 2, 8, 0, 0, 1, 75, 100, &blunder_count},
      {"top tier small", 2600, 9, 100, 0, 0, 1, 40, 80, &small_margin_count},
      {"middle tier big blunder", 2000, 1, 3, 0, 0, 1, 225, 525, &big_blunder_count},
      {"middle tier blunder", 2000, 4, 15, 0, 0, 1, 112, 150, &blunder_count},
      {"low tier big blunder", 300, 1, 5, 0, 0, 1, 300, 700, &big_blunder_count},
      {"low tier blunder", -30000, 6, 26, 0, 0, 1, 150, 200, &blunder_count},
      // A spent ratio falls to the small range, also from the big-blunder chance.
      {"big blunder ratio spent", 300, 1, 5, 1, 0, 10, 40, 80, &small_margin_count},
      {"blunder ratio spent", 300, 6, 26, 0, 3, 10, 40, 80, &small_margin_count},
      {"blunder ratio just kept", 300, 6, 26, 0, 2, 10, 150, 200, &blunder_count},
  };
  for (const auto& c : cases) {
    // Only seeds whose first draw falls in the row's range count as tried, so each row is checked
    // with five different seeds.
    for (unsigned seed = 1, tried = 0; tried < 5; ++seed) {
      const int r = first_draw(seed);
      if (r < c.r_lo || r > c.r_hi) continue;
      ++tried;
      reset_handicap_counters();
      // Set after the reset, which would clear them.
      big_blunder_count = c.big_before;
      blunder_count = c.blunder_before;
      searches_since_book = c.since_book;
      const int counter_before = *c.counter;
      // first_draw() has used up the value r, so the seed is set again to let draw_margin() meet
      // it as its chance draw.
      engine_srand(seed);
      const int margin = draw_margin(c.eval);
      EXPECT_GE(margin, c.lo) << c.what << " r " << r;
      EXPECT_LE(margin, c.hi) << c.what << " r " << r;
      EXPECT_EQ(*c.counter, counter_before + 1) << c.what;
    }
  }
}

// A line of the MultiPV collection: a root move, its score and the reply, if any.
struct line_case {
  const char* move;
  int score;
  const char* reply;  // "" for a line of one move, "x" for a capture, "-" for a quiet reply
};

// Tests the choice alone, with hand-written root lines in place of a search. The root position
// must be set before choose() is called, since the moves are given as text for that position.
class HandicapChoice : public Handicap {
 protected:
  // Fills the collection in the order given (the choice sorts it), makes the choice with the
  // margin and answers the move played.
  std::string choose(const std::vector<line_case>& lines, int margin, unsigned seed = 1) {
    root_line_count = 0;
    for (const auto& given : lines) {
      root_line& line = root_lines[root_line_count++];
      line.score = given.score;
      line.moves[0] = root_move(given.move);
      line.length = 1;
      // Squares count from a8 as 0, so 8 to 16 is a7a6. The reply is the same in every line; only
      // its capture flag varies.
      if (given.reply[0] != '\0')
        line.moves[line.length++] = make_move(8, 16, EMPTY, given.reply[0] == 'x' ? FLAG_CAPTURE : 0);
      line.time_ms = 10;
      line.nodes = 1000;
    }
    // The collection has to look complete, with as many lines as multipv asks for.
    engine_settings.multipv = root_line_count;
    handicap_active = 1;
    handicap_margin = margin;
    engine_srand(seed);
    testing::internal::CaptureStdout();
    finish_root_lines(3);
    report_ = testing::internal::GetCapturedStdout();
    // A helper that returns a value can use EXPECT but not ASSERT, which needs a void function.
    EXPECT_EQ(handicap_move, pv_table[0][0]);
    return move_to_text(pv_table[0][0]);
  }
  // Holds what the latest choose() printed; each call overwrites it.
  std::string report_;
};

// The margin sets a floor of minus margin on a line's own score, not on its distance from the
// best. With margin 250, -200 is a candidate and -300 is not. Lines are tried from the worst
// candidate upwards, the first that the pawn and capture rules let through is played, and the best
// line remains if none is.
TEST_F(HandicapChoice, TheWorstLineThatTheRulesAllowIsPlayed) {
  const struct {
    const char* what;
    int margin;
    int since_book;
    std::vector<line_case> lines;
    const char* played;
  } cases[] = {
      {"margin 50: the worst candidate", 50, 10,
       {{"e2e4", 50, "-"}, {"g1f3", 20, "-"}, {"b1a3", -40, "-"}, {"h2h4", -80, "-"}}, "b1a3"},
      {"margin 50: a quiet pawn move early in the game is skipped", 50, 40,
       {{"e2e4", 50, "-"}, {"g1f3", 20, "-"}, {"a2a3", -10, "-"}}, "g1f3"},
      {"margin 50: later it is taken", 50, 41,
       {{"e2e4", 50, "-"}, {"g1f3", 20, "-"}, {"a2a3", -10, "-"}}, "a2a3"},
      {"margin 50: a line of one move is taken at once", 50, 10,
       {{"e2e4", 50, "-"}, {"g1f3", 20, "-"}, {"a2a3", -10, ""}}, "a2a3"},
      {"margin 200: a captured reply is skipped", 200, 10,
       {{"e2e4", 50, "-"}, {"g1f3", 20, "-"}, {"b1c3", -150, "x"}}, "g1f3"},
      {"margin 200: a pawn move is skipped", 200, 10,
       {{"e2e4", 50, "-"}, {"g1f3", 20, "-"}, {"f2f3", -150, "-"}}, "g1f3"},
      {"margin 400: a pawn move with a quiet reply is taken", 400, 10,
       {{"e2e4", 50, "-"}, {"g1f3", 20, "-"}, {"f2f3", -300, "-"}}, "f2f3"},
      {"margin 400: a captured reply is skipped", 400, 10,
       {{"e2e4", 50, "-"}, {"g1f3", 20, "-"}, {"f2f3", -300, "x"}}, "g1f3"},
      {"behind by 400 with margin 250: no candidate", 250, 10,
       {{"e2e4", -400, "-"}, {"g1f3", -420, "-"}, {"b1c3", -450, "-"}}, "e2e4"},
      {"behind by 100 with margin 250", 250, 10,
       {{"e2e4", -100, "-"}, {"g1f3", -200, "-"}, {"b1c3", -300, "-"}}, "g1f3"},
      {"no line passes: the best stays", 50, 10,
       {{"e2e4", 50, "-"}, {"g1f3", -90, "-"}, {"b1c3", -70, "-"}}, "e2e4"},
  };
  for (const auto& c : cases) {
    set_root_position(start);
    searches_since_book = c.since_book;
    EXPECT_EQ(choose(c.lines, c.margin), c.played) << c.what;
  }
}

// The second line scores 60 below the best, 340, 240 or -20, which is above the floor in every
// row. So only the draw and the size of the lead decide whether the pawn move with a captured
// reply is let through.
TEST_F(HandicapChoice, ChancesOfTheMiddleMarginsAndOfCapturedPawnMoves) {
  const struct {
    const char* what;
    int margin, best;
    const char* move;
    int draw_lo, draw_hi;
    const char* played;
  } cases[] = {
      {"middle margin, far ahead, draw within 25", 200, 400, "f2f3", 1, 25, "f2f3"},
      {"middle margin, far ahead, draw above 25", 200, 400, "f2f3", 26, 100, "e2e4"},
      {"middle margin, not far ahead", 200, 300, "f2f3", 1, 25, "e2e4"},
      {"small margin, captured reply, draw within 2", 50, 40, "a2a3", 1, 2, "a2a3"},
      {"small margin, captured reply, draw above 2", 50, 40, "a2a3", 3, 100, "e2e4"},
  };
  for (const auto& c : cases) {
    set_root_position(start);
    // One search past the 40 at which quiet pawn moves are still skipped under a small margin.
    searches_since_book = 41;
    EXPECT_EQ(choose({{"e2e4", c.best, "-"}, {c.move, c.best - 60, "x"}}, c.margin,
                     seed_drawing(c.draw_lo, c.draw_hi)),
              c.played)
        << c.what;
  }
}

// All the scores lie above the floor of -50, so only the castling rule can hold back the worst
// line.
TEST_F(HandicapChoice, KingAndRooksStayHomeWhileCastlingIsPossible) {
  set_root_position("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1");
  EXPECT_EQ(choose({{"e1g1", 50, "-"}, {"e1f1", 0, "-"}, {"h1f1", -10, "-"}, {"a1b1", -20, "-"}}, 50),
            "e1g1");
  // Castling is itself a king move but is not held back: h1g1 is skipped and e1g1 is the next
  // worst.
  EXPECT_EQ(choose({{"e1f1", 50, "-"}, {"e1g1", 10, "-"}, {"h1g1", -10, "-"}}, 50), "e1g1");
  // Without the rights the king and rooks are free.
  set_root_position("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w kq - 0 1");
  EXPECT_EQ(choose({{"e1d1", 50, "-"}, {"h1f1", -10, "-"}, {"a1b1", -20, "-"}}, 50), "a1b1");
  // Only the side to move's rights count.
  set_root_position("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R b KQ - 0 1");
  EXPECT_EQ(choose({{"e8d8", 50, "-"}, {"h8g8", -10, "-"}}, 50), "h8g8");
}

// With a best score of 200 the half-lead draw raises the floor to 100, so 150 is the worst
// candidate. Without it the floor is 0 and 90 is played. The mate score lowers the floor to -5000
// instead, which lets -4000 through but not -6000.
TEST_F(HandicapChoice, DecentGivesAwayHalfItsLeadOrNothing) {
  engine_settings.decent = 1;
  const std::vector<line_case> lines = {
      {"e2e4", 200, "-"}, {"g1f3", 150, "-"}, {"b1c3", 90, "-"}, {"d2d3", -20, "-"}};
  set_root_position(start);
  // The half-lead draw taken: margin -100, so lines of at least 100 are candidates.
  EXPECT_EQ(choose(lines, 0, seed_drawing(1, 50)), "g1f3");
  // Not taken: Decent's margin 0 admits every line that does not lose.
  EXPECT_EQ(choose(lines, 0, seed_drawing(51, 100)), "b1c3");
  // Behind, nothing is a candidate: the best move.
  EXPECT_EQ(choose({{"e2e4", -20, "-"}, {"g1f3", -50, "-"}}, 0, seed_drawing(51, 100)), "e2e4");
  // A mate in one is given away for any line that does not lose more than 5000.
  EXPECT_EQ(choose({{"e2e4", 29999, "-"}, {"g1f3", -4000, "-"}, {"b1c3", -6000, "-"}}, 0,
                   seed_drawing(1, 50)),
            "g1f3");
}

// The lines are given worst first, so the report is right only if they have been sorted. Its nps
// is 1000 nodes in 10 ms, which makes 100000 a second.
TEST_F(HandicapChoice, ReportShowsTheBestLineWhateverWasPlayed) {
  set_root_position(start);
  searches_since_book = 10;
  root_line_count = 0;
  EXPECT_EQ(choose({{"b1a3", -40, "-"}, {"e2e4", 50, "-"}}, 50), "b1a3");
  EXPECT_EQ(report_, "info depth 3 multipv 1 score cp 50 time 10 nodes 1000 nps 100000 pv e2e4 a7a6\n");
  // The collection and the exclusions must be empty afterwards, or the next depth would start with
  // old lines.
  EXPECT_EQ(root_line_count, 0);
  EXPECT_EQ(excluded_root_moves.count, 0);

  // Without a handicap (a "ucinewgame" during the search) the best line's move is played.
  handicap_active = 0;
  // The fields are given by position: score, moves, length, time and nodes. A time of 0 must
  // report nps 0 rather than divide by it.
  root_lines[0] = root_line{30000, {root_move("g1f3")}, 1, 0, 5};
  root_lines[1] = root_line{-10, {root_move("b1a3")}, 1, 0, 7};
  root_line_count = 2;
  testing::internal::CaptureStdout();
  finish_root_lines(1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "info depth 1 multipv 1 score cp 30000 time 0 nodes 5 nps 0 pv g1f3\n");
  EXPECT_EQ(pv_table[0][0], root_move("g1f3"));
}

TEST_F(Handicap, DecentAheadPlaysAWeakerLineAndBehindTheBest) {
  engine_settings.decent = 1;
  // White a queen up, and a queen down.
  const char* ahead = "r1b1kb1r/pppp1ppp/2n2n2/4p3/4P3/2N2N2/PPPPQPPP/R1B1KB1R w KQkq - 0 1";
  const char* behind = "r1bqkb1r/pppp1ppp/2n2n2/4p3/4P3/2N2N2/PPPP1PPP/R1B1KB1R w KQkq - 0 1";
  for (unsigned seed : {1u, 2u, 3u}) {
    // The handicap count is expected to be exactly 1 after each first search, so it starts from
    // zero for every seed.
    reset_handicap_counters();
    set_root_position(ahead);
    std::string output = search_to_depth(3, seed);
    EXPECT_EQ(handicap_search_count, 1);
    // An empty report would differ from any move and let the next check pass without meaning, so
    // the test stops here instead.
    ASSERT_NE(reported_best(output), "") << output;
    EXPECT_NE(move_to_text(pv_table[0][0]), reported_best(output)) << seed;
    EXPECT_TRUE(legal_at_root(pv_table[0][0]));

    set_root_position(behind);
    output = search_to_depth(3, seed);
    // Behind, no line reaches Decent's floor of 0, so the move played must be the one reported.
    EXPECT_EQ(move_to_text(pv_table[0][0]), reported_best(output)) << seed;
  }
}

TEST_F(Handicap, SinfulPlaysLegalWeakerMoves) {
  int searches = 0, weaker = 0;
  // Runs until six seeds that make Sinful act have been searched, however many are passed over.
  for (unsigned seed = 1; searches < 6; ++seed) {
    if (first_draw(seed) > 90) continue;  // Sinful would not act
    ++searches;
    SetUp();
    engine_settings.sinful = 1;
    set_root_position(start, five_plies);
    const std::string output = search_to_depth(2, seed);
    EXPECT_EQ(handicap_search_count, 1) << seed;
    EXPECT_TRUE(legal_at_root(pv_table[0][0])) << seed;
    if (reported_best(output) != move_to_text(pv_table[0][0])) ++weaker;
  }
  // A single search may still play the best move when the rules let no other line through, so only
  // one weaker choice among the six is required.
  EXPECT_GT(weaker, 0);
}

// A multipv of 5 set beforehand must be brought back to 1, and the report then carries no multipv
// field at all.
TEST_F(Handicap, SingleLineSearchWithoutAHandicap) {
  set_root_position(start, five_plies);
  engine_settings.multipv = 5;
  const std::string output = search_to_depth(2, 1);
  EXPECT_EQ(engine_settings.multipv, 1);
  EXPECT_EQ(output.find("multipv"), std::string::npos);
  EXPECT_TRUE(legal_at_root(pv_table[0][0]));
}

}  // namespace
