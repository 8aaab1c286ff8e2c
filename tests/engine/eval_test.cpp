#include "eval.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "board.h"
#include "diagnostics.h"
#include "fen.h"
#include "options.h"
#include "think.h"

// Failures show both halves rather than the packed bytes.
void PrintTo(phase_score s, std::ostream* out) {
  *out << phase_score_opening(s) << "/" << phase_score_endgame(s);
}

namespace {

constexpr std::int32_t settings_record::*weights[] = {
    &settings_record::pawn_structure_pct,  &settings_record::pst_pct,
    &settings_record::material_pct,        &settings_record::own_material_pct,
    &settings_record::opp_material_pct,    &settings_record::mobility_pct,
    &settings_record::threat_pct,          &settings_record::king_attack_pct,
    &settings_record::own_king_attack_pct, &settings_record::opp_king_attack_pct,
    &settings_record::passed_pawn_pct,     &settings_record::king_shelter_pct,
};

void set_all_weights(int pct) {
  for (auto weight : weights) engine_settings.*weight = pct;
}

int eval_of(const std::string& fen) {
  set_position(fen.c_str());
  return evaluate();
}

// The same position seen from the other side: ranks reversed, colours swapped.
std::string mirrored(const std::string& fen) {
  std::vector<std::string> fields;
  for (std::size_t at = 0; at < fen.size();) {
    const std::size_t end = std::min(fen.find(' ', at), fen.size());
    fields.push_back(fen.substr(at, end - at));
    at = end + 1;
  }
  auto swap_case = [](std::string s) {
    for (char& c : s) c = std::isupper(c) ? std::tolower(c) : std::toupper(c);
    return s;
  };
  std::string placement;
  for (std::size_t end = fields[0].size(); end != std::string::npos;) {
    const std::size_t slash = fields[0].rfind('/', end - 1);
    const std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
    if (!placement.empty()) placement += '/';
    placement += swap_case(fields[0].substr(begin, end - begin));
    end = slash;
  }
  std::string castling = "-";
  if (fields[2] != "-") {
    castling.clear();
    for (char c : std::string("KQkq"))
      if (fields[2].find(swap_case(std::string(1, c))) != std::string::npos) castling += c;
  }
  std::string ep = fields[3];
  if (ep != "-") ep[1] = static_cast<char>('1' + '8' - ep[1]);
  return placement + (fields[1] == "w" ? " b " : " w ") + castling + " " + ep + " 0 1";
}

class Evaluation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    set_option_defaults();
    init_settings();
  }
  void SetUp() override {
    set_all_weights(100);
    engine_color = WHITE;
  }
};

// Every value below was worked out by hand from the score tables, term by term (material,
// piece-square values, pawn structure, passed pawns, mobility, shelter, threats, bonuses),
// each interpolated by the material phase and truncated toward zero.
TEST_F(Evaluation, ExactValuesWorkedOutByHand) {
  struct row {
    const char* fen;
    int expected;
    const char* note;
  };
  const row rows[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 10,
       "start: every term cancels, the tempo remains"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", 10, "start, Black to move"},
      // White: e-pawn pst +13; mobility bishop f1 +8 (a6 is Black's pawn square), queen +8,
      // knight g1 +4 (e2 makes three squares); shelter -16. Black: the a6 square contested by
      // Bf1 gives a restricted threat of 2. 2 - 17 + 10.
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", -5, "after 1.e4"},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0, "bare kings on e1 and e8"},
      {"4k3/8/8/8/8/8/8/4K3 b - - 0 1", 0, "bare kings, Black to move"},
      // Phase 0: king a1 endgame -28 against king d5 (d4 from Black's side) +8.
      {"8/8/8/3k4/8/8/8/K7 w - - 0 1", -36, "bare kings off the centre"},
      {"8/8/8/3k4/8/8/8/K7 b - - 0 1", 36, "bare kings off the centre, Black to move"},
      // Phase 5: material 499, pst -8, rook mobility 10 squares 6, shelter -2, open file 4,
      // against Black's pst -8 and shelter -2. No tempo below 1400 of piece material.
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 509, "rook against bare king"},
      {"4k3/8/8/8/8/8/8/R3K3 b - - 0 1", -509, "rook against bare king, Black to move"},
      // Phase 0: pawn 110, pst -33, isolated -6, passed +2, unstoppable 16 x 1 + 200,
      // against king h8's -28.
      {"7k/8/8/8/8/8/P7/K7 w - - 0 1", 317, "unstoppable pawn on its second rank"},
      {"7k/8/8/8/8/8/P7/K7 b - - 0 1", -317, "still unstoppable with Black to move"},
      // The pawn needs four moves, the king f8 five, or four when it moves first.
      {"5k2/8/8/8/P7/8/8/K7 w - - 0 1", 364, "a4 outruns the king: bonus 248"},
      {"5k2/8/8/8/P7/8/8/K7 b - - 0 1", -116, "a4 caught when the king moves first"},
      // Phase 8: White 498 (material 498, pst -8, mobility 6, shelter -4, threat 2, open
      // file 4), Black 312 (325, -15, bishop mobility 4, -4, threat 2): halved.
      {"4kb2/8/8/8/8/8/8/R3K3 w - - 0 1", 93, "rook against bishop, divided by 2"},
      {"4kb2/8/8/8/8/8/8/R3K3 b - - 0 1", -93, "rook against bishop, Black to move"},
      // Phase 8: White 356 (303, -12, knight mobility 6, -4, threats on the hanging rook 63),
      // Black 500 (498, -8, rook mobility 6, -4, open file 4, restricted squares 4): halved.
      {"4k3/8/8/3r4/8/2N5/8/4K3 w - - 0 1", -72, "knight attacks a hanging rook"},
      {"4k3/8/8/3r4/8/2N5/8/4K3 b - - 0 1", 72, "knight attacks a hanging rook, Black to move"},
      // Phase 36, each term blended as (36 opening + 28 endgame) / 64. White: material
      // 2315/2560 -> 2422, pst -15/-57 -> -33, isolated d4 -4/-6 -> -4, its passer 2/19 -> 9,
      // mobility Nf3 8/6 + Rd1 4/2 + Qd2 6/6 -> 16, king danger of Bb7 alone (d = 43) 0/-1 -> 0,
      // nine restricted squares 24/21 -> 22: 2432. Black: material 2215/2475 -> 2328, pst
      // -14/-58 -> -33, mobility Bb7 4/2 + Re8 4/2 + Qe7 6/6 -> 12, Bb7 on the defended Nf3
      // 39/42 and five restricted squares, scaled 28/28 -> 28, Re8 on the open e-file 4: 2339.
      {"4r1k1/pb2qppp/1p6/8/3P4/5N2/PP1Q1PPP/3R2K1 w - - 0 1", 103, "middlegame"},
      {"4r1k1/pb2qppp/1p6/8/3P4/5N2/PP1Q1PPP/3R2K1 b - - 0 1", -83, "middlegame, Black to move"},
  };
  for (const auto& r : rows) EXPECT_EQ(eval_of(r.fen), r.expected) << r.note << ": " << r.fen;
}

TEST_F(Evaluation, ThreatsWorkedOutByHand) {
  // White's knight attacks the undefended rook: by a minor 68/112, hanging 62/34, three
  // contested squares 21/18; scaled by 100/256. Black only contests two squares.
  eval_of("4k3/8/8/3r4/8/2N5/8/4K3 w - - 0 1");
  EXPECT_EQ(eval_threats[WHITE], pack_phase_score(58, 64));
  EXPECT_EQ(eval_threats[BLACK], pack_phase_score(5, 4));
}

TEST_F(Evaluation, KingDangerWorkedOutByHand) {
  // The knight on g5 and the queen on d3 both reach the zone of the king on g8: two
  // attackers of weight 77 + 10, three attacks next to the king, two weak zone squares (f7
  // and h7, which only the king defends) and a mobility lead of 8: d = 729.
  eval_of("r5k1/5ppp/8/6N1/8/3Q4/8/1K6 w - - 0 1");
  EXPECT_EQ(eval_attacks.king_attackers[WHITE], 2);
  EXPECT_EQ(eval_attacks.king_attack_weight[WHITE], 87);
  EXPECT_EQ(eval_attacks.king_zone_attacks[WHITE], 3);
  EXPECT_EQ(eval_king_danger[BLACK], pack_phase_score(-729 * 729 * 100 / 1048576, -729 * 100 / 4096));
  // Black's rook alone is below the material that attacks a king: White's king has no zone.
  EXPECT_EQ(eval_attacks.king_zone[WHITE], 0u);
  EXPECT_EQ(eval_king_danger[WHITE], phase_score{});
  // Phase 18: the weighted copy is the interpolated penalty, -26.
  EXPECT_EQ(weighted_king_danger[BLACK], -26);
}

TEST_F(Evaluation, KingDangerNeedsTwoAttackersWithoutAQueen) {
  // Rook and knight (815) are enough for a zone; the rook on d3 does not reach it.
  eval_of("r5k1/5ppp/8/6N1/8/3R4/8/1K6 w - - 0 1");
  EXPECT_NE(eval_attacks.king_zone[BLACK], 0u);
  EXPECT_EQ(eval_attacks.king_attackers[WHITE], 1);
  EXPECT_EQ(eval_king_danger[BLACK], phase_score{});
  // Knight and bishop (640) are not: no zone, no attackers.
  eval_of("r5k1/5ppp/8/6N1/8/3B4/8/1K6 w - - 0 1");
  EXPECT_EQ(eval_attacks.king_zone[BLACK], 0u);
  EXPECT_EQ(eval_attacks.king_attackers[WHITE], 0);
  EXPECT_EQ(eval_king_danger[BLACK], phase_score{});
}

TEST_F(Evaluation, KingZoneReachesOneRankFurtherOnTheFirstRankAndOneFileOnTheEdge) {
  auto squares = [](std::initializer_list<const char*> names) {
    Bitboard set = 0;
    for (const char* n : names) set |= Bitboard{1} << ((n[1] - '1') * 8 + (n[0] - 'a'));
    return set;
  };
  eval_of("k7/8/8/8/4K3/8/8/3QR3 b - - 0 1");
  EXPECT_EQ(eval_attacks.king_zone[BLACK], squares({"a7", "b7", "b8", "a6", "b6", "c8", "c7", "c6"}));
  eval_of("k2qr3/8/8/8/8/8/8/7K w - - 0 1");
  EXPECT_EQ(eval_attacks.king_zone[WHITE], squares({"g1", "g2", "h2", "g3", "h3", "f1", "f2", "f3"}));
  eval_of("3qr3/8/8/8/4K3/8/8/7k w - - 0 1");
  EXPECT_EQ(eval_attacks.king_zone[WHITE],
            squares({"d3", "e3", "f3", "d4", "f4", "d5", "e5", "f5"}));
}

TEST_F(Evaluation, MirroredPositionsAgree) {
  std::vector<std::string> fens(bench_positions, bench_positions + BENCH_POSITION_COUNT);
  fens.insert(fens.end(), {
                              start_fen,
                              "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
                              "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                              "r5k1/5ppp/8/6N1/8/3Q4/8/1K6 w - - 0 1",
                              "5k2/8/8/8/P7/8/8/K7 w - - 0 1",
                              "4k3/8/8/3r4/8/2N5/8/4K3 b - - 0 1",
                              "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
                              "k7/8/8/8/8/8/4p3/K5N1 w - - 0 1",
                          });
  for (const auto& fen : fens) {
    const int score = eval_of(fen);
    const std::string other = mirrored(fen);
    EXPECT_EQ(eval_of(other), score) << fen << " against " << other;
  }
}

TEST_F(Evaluation, DrawishBalancesDivideTheDifference) {
  struct row {
    const char* fen;
    int divisor;
  };
  const row rows[] = {
      {"4kb2/8/8/8/8/8/8/R3K3 w - - 0 1", 2},       {"4kn2/8/8/8/8/8/8/R3K3 b - - 0 1", 2},
      {"r3k3/8/8/8/8/8/8/4KN2 w - - 0 1", 2},       {"r3k3/8/8/8/8/8/8/R3K1N1 w - - 0 1", 4},
      {"r3k1b1/8/8/8/8/8/8/R3K3 b - - 0 1", 4},     {"r3k3/8/8/8/8/8/8/R3K3 w - - 0 1", 1},
      {"4kb2/8/8/8/8/8/8/Q3K3 w - - 0 1", 1},       {"4kb2/8/8/8/8/8/P7/R3K3 w - - 0 1", 1},
      {"4kbb1/8/8/8/8/8/8/R3K3 w - - 0 1", 1},      {"r3k3/8/8/8/8/8/8/R3KNN1 w - - 0 1", 1},
      {"r3k3/8/8/8/8/8/8/RR2KN2 w - - 0 1", 1},     {"rb2k3/8/8/8/8/8/8/R3KN2 w - - 0 1", 1},
  };
  for (const auto& r : rows) {
    const int score = eval_of(r.fen);
    const int tempo = piece_material[side_to_move] > 1400 ? 10 : 0;
    EXPECT_EQ(score, (eval_total[side_to_move] - eval_total[other_side] + tempo) / r.divisor)
        << r.fen;
  }
}

TEST_F(Evaluation, WithEveryWeightAtZeroOnlyTheBonusesRemain) {
  set_all_weights(0);
  struct row {
    const char* fen;
    int expected;
    const char* note;
  };
  const row rows[] = {
      {start_fen, 10, "the tempo alone"},
      {"4k2r/1pppppp1/8/8/8/8/1PPPPPPP/R3K3 w - - 0 1", 4, "rook on a file without pawns"},
      {"4k2r/1pppppp1/8/p7/8/8/1PPPPPPP/R3K3 w - - 0 1", 0, "a black pawn closes the file"},
      {"4k2r/1pppppp1/8/8/8/P7/1PPPPPPP/R3K3 w - - 0 1", 0, "a white pawn closes the file"},
      {"r3k3/pp4pp/8/4N3/3P4/8/PP4PP/4K3 w - - 0 1", 4, "knight outpost on the fifth rank"},
      {"r3k3/pp4pp/8/4B3/3P4/8/PP4PP/4K3 w - - 0 1", 4, "bishop outpost"},
      {"r3k3/pp4pp/4N3/3P4/8/8/PP4PP/4K3 w - - 0 1", 4, "knight outpost on the sixth rank"},
      {"r3k3/pp4pp/8/8/4N3/3P4/PP4PP/4K3 w - - 0 1", 4, "knight outpost on the fourth rank"},
      {"r3k3/pp2N1pp/3P4/8/8/8/PP4PP/4K3 w - - 0 1", 0, "the seventh rank is no outpost"},
      {"r3k3/pp4pp/8/8/8/4N3/PP1P2PP/4K3 w - - 0 1", 0, "the third rank is no outpost"},
      {"r3k3/pp4pp/5p2/4N3/3P4/8/PP4PP/4K3 w - - 0 1", 0, "an enemy pawn attacks the square"},
      {"r3k3/pp4pp/8/4N3/8/8/PP4PP/4K3 w - - 0 1", 0, "no own pawn defends the square"},
      {"r3k3/pp4pp/8/4Q3/3P4/8/PP4PP/4K3 w - - 0 1", 0, "a queen is no outpost piece"},
      {"r1r1k3/pp4pp/8/8/4n3/3p4/PP4PP/4K2R w - - 0 1", -4, "a black knight outpost on e4"},
      {"4kb2/8/8/8/8/8/8/R3K3 w - - 0 1", 2, "open file, halved by the drawish divisor"},
      {"4kb2/8/8/8/8/8/8/R3K3 b - - 0 1", -2, "the same with Black to move"},
      {"7k/8/8/8/8/8/P7/K7 w - - 0 1", 216, "unstoppable passer 16 x 1 + 200"},
      {"7k/P7/8/8/8/8/8/K7 w - - 0 1", 296, "unstoppable passer on the seventh rank"},
      // The knight makes the phase 3: 296 x 61 / 64.
      {"7k/P7/8/8/8/8/8/KN6 w - - 0 1", 282, "the attacker's own pieces do not matter"},
      // Without the bonus only the lone bishop's 150 against the lone pawn is left.
      {"6bk/P7/8/8/8/8/8/K7 w - - 0 1", 150, "a defending piece cancels the bonus"},
      {"7k/P7/P7/8/8/8/8/K7 w - - 0 1", 296, "only the best passer counts"},
      {"k7/8/8/8/8/8/4p3/K5N1 w - - 0 1", -150, "knight against pawn"},
      {"k7/8/8/8/8/8/4p3/K5N1 b - - 0 1", 150, "knight against pawn, Black to move"},
      {"k5b1/8/8/8/8/8/4P3/K7 w - - 0 1", 150, "bishop against pawn"},
      {"k7/8/8/8/8/4p3/4p3/K5N1 w - - 0 1", 0, "two pawns are not one"},
      {"k7/8/8/8/8/8/4p3/K3P1N1 w - - 0 1", 0, "the minor's side has a pawn"},
  };
  for (const auto& r : rows) EXPECT_EQ(eval_of(r.fen), r.expected) << r.note << ": " << r.fen;
}

TEST_F(Evaluation, KingShelterCountsTheWeightTwice) {
  const char* after_e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
  struct row {
    int weight, expected;
  };
  // White's shelter after 1.e4 is -16 at weight 100, nothing at 0, and -64 at 200.
  const row rows[] = {{0, -21}, {100, -5}, {200, 43}};
  for (const auto& r : rows) {
    engine_settings.king_shelter_pct = r.weight;
    EXPECT_EQ(eval_of(after_e4), r.expected) << "KingShelterWeight " << r.weight;
  }
}

TEST_F(Evaluation, AWeightSetByOptionCountsAtTheNextEvaluation) {
  const char* after_e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
  apply_option("KingShelterWeight", "0");
  EXPECT_EQ(eval_of(after_e4), -21);
  apply_option("KingShelterWeight", "100");
  EXPECT_EQ(eval_of(after_e4), -5);
}

TEST_F(Evaluation, KingShelterCountsPawnsInFrontOfAKingOnItsFirstTwoRanks) {
  struct row {
    const char* fen;
    int square;  // of the king examined
    int weight, expected;
  };
  const row rows[] = {
      {"6k1/5ppp/8/8/8/8/5PPP/6K1 w - - 0 1", 62, 100, 0},
      {"6k1/5ppp/8/8/8/8/5PPP/6K1 w - - 0 1", 6, 100, 0},
      {"6k1/5ppp/8/8/8/8/5PPP/6K1 w - - 0 1", 62, 200, 0},
      {"6k1/7p/8/8/8/8/8/6K1 w - - 0 1", 6, 100, -24},
      {"6k1/7p/8/8/8/8/8/6K1 w - - 0 1", 62, 100, -32},
      {"6k1/7p/8/8/8/8/8/6K1 w - - 0 1", 62, 200, -64},
      {"6k1/8/8/8/8/8/5PKP/8 w - - 0 1", 54, 100, -32},  // pawns beside it do not count
      {"6k1/8/8/8/8/5PPP/6K1/8 w - - 0 1", 54, 100, 0},  // second rank
      {"6k1/8/8/8/5PPP/6K1/8/8 w - - 0 1", 46, 100, -32},  // third rank: pawns ignored
      {"6k1/8/8/8/8/8/PP6/K7 w - - 0 1", 56, 100, -8},    // a-file: one diagonal only
      {"6k1/8/8/8/8/8/PP6/K7 w - - 0 1", 56, 50, -4},
  };
  for (const auto& r : rows) {
    engine_settings.king_shelter_pct = r.weight;
    set_position(r.fen);
    EXPECT_EQ(king_shelter(r.square), pack_phase_score(r.expected, 0))
        << r.fen << " king on " << r.square << " weight " << r.weight;
  }
}

TEST_F(Evaluation, OwnMaterialWeightFollowsTheEngineColour) {
  // Material of the start position is 3980 in the opening, all of it in the opening half.
  engine_settings.own_material_pct = 200;
  engine_color = WHITE;
  EXPECT_EQ(eval_of(start_fen), 3980 + 10);
  engine_color = BLACK;
  EXPECT_EQ(eval_of(start_fen), -3980 + 10);
  engine_settings.own_material_pct = 100;
  EXPECT_EQ(eval_of(start_fen), 10);
}

TEST_F(Evaluation, OwnKingAttackWeightScalesOnlyTheTotal) {
  const char* fen = "r5k1/5ppp/8/6N1/8/3Q4/8/1K6 w - - 0 1";
  engine_color = BLACK;
  const int base = eval_of(fen);
  engine_settings.own_king_attack_pct = 0;  // Black's own king danger is ignored
  EXPECT_EQ(eval_of(fen), base - 26);
  EXPECT_EQ(weighted_king_danger[BLACK], -26);
  engine_settings.own_king_attack_pct = 100;
  engine_settings.opp_king_attack_pct = 0;  // White's king is in no danger anyway
  EXPECT_EQ(eval_of(fen), base);
  engine_settings.king_attack_pct = 200;
  engine_settings.opp_king_attack_pct = 100;
  EXPECT_EQ(eval_of(fen), base + 26);
  EXPECT_EQ(weighted_king_danger[BLACK], -52);
}

TEST_F(Evaluation, WeightedCopiesOfTheTermsAreLeftForEachColour) {
  eval_of("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
  EXPECT_EQ(weighted_mobility[WHITE] - weighted_mobility[BLACK], 20);
  EXPECT_EQ(weighted_threats[WHITE], 0);
  EXPECT_EQ(weighted_threats[BLACK], 2);
  EXPECT_EQ(weighted_pawn_structure[WHITE], 0);
  EXPECT_EQ(weighted_pawn_structure[BLACK], 0);
  EXPECT_EQ(weighted_king_danger[WHITE], 0);
  EXPECT_EQ(weighted_king_danger[BLACK], 0);
  const int white_mobility = weighted_mobility[WHITE];
  engine_settings.mobility_pct = 50;
  eval_of("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
  EXPECT_EQ(weighted_mobility[WHITE], white_mobility / 2);
}

TEST_F(Evaluation, PawnStructurePenalties) {
  struct row {
    const char* fen;
    int structure;  // White's interpolated pawn-structure term, unweighted (phase 0)
    const char* note;
  };
  const row rows[] = {
      {"4k3/8/8/8/8/8/P7/4K3 w - - 0 1", -6, "isolated"},
      {"4k3/8/8/8/8/8/PP6/4K3 w - - 0 1", 0, "neighbours"},
      {"4k3/8/8/8/8/P7/P7/4K3 w - - 0 1", -16 - 6, "doubled and isolated, then isolated"},
      {"4k3/8/8/8/8/P7/PP6/4K3 w - - 0 1", -4, "doubled with a neighbour"},
      {"4k3/8/8/2p5/8/1P6/P7/4K3 w - - 0 1", 0, "a2 supports b3"},
      {"4k3/8/8/8/2p5/8/1P6/4K3 w - - 0 1", -6 - 6, "isolated and backward: c4 attacks b3"},
      {"4k3/8/8/8/2p5/P7/1P6/4K3 w - - 0 1", -6, "backward: a3 is ahead of b2"},
      {"4k3/8/8/8/2p5/8/PP6/4K3 w - - 0 1", 0, "a2 stands level with b2"},
  };
  for (const auto& r : rows) {
    eval_of(r.fen);
    EXPECT_EQ(phase_score_endgame(eval_pawn_structure[WHITE]), r.structure) << r.note;
  }
}

TEST_F(Evaluation, PieceSquareValuesAreReadFromTheOwnersSide) {
  // A black knight on b8 and a white knight on b1 read the same entry, -14/-22.
  eval_of("1n2k3/8/8/8/8/8/8/1N2K3 w - - 0 1");
  EXPECT_EQ(eval_pst[WHITE], eval_pst[BLACK]);
  EXPECT_EQ(eval_pst[WHITE], pack_phase_score(-14 + 4, -22 - 10));
}

TEST_F(Evaluation, StaysInsideTheMateRangeWhateverTheWeights) {
  const char* queens = "4k3/8/8/8/8/8/8/QQQQKQQQ w - - 0 1";
  const int normal = eval_of(queens);
  EXPECT_GT(normal, 6000);
  EXPECT_LT(normal, EVAL_BOUND);
  engine_settings.material_pct = 1000;
  engine_settings.own_material_pct = 1000;
  engine_settings.opp_material_pct = 1000;
  EXPECT_EQ(eval_of(queens), EVAL_BOUND);
  engine_color = BLACK;
  EXPECT_EQ(eval_of("4k3/8/8/8/8/8/8/QQQQKQQQ b - - 0 1"), -EVAL_BOUND);
}

TEST_F(Evaluation, AnOverwhelmingKingAttackStaysAPenalty) {
  // Ten knights at the cornered king: 10 attackers of weight 770, two attacks next to the
  // king, six weak zone squares, no queen, a mobility lead of 80: d = 8125, whose square times
  // 100 wraps in 32 bits (and would turn the penalty into a bonus).
  eval_of("7k/3N4/3NN3/3NN2N/4NNNN/8/8/K7 w - - 0 1");
  const phase_score danger = eval_king_danger[BLACK];
  EXPECT_EQ(phase_score_opening(danger), -6295);  // 8125 x 8125 x 100 / 1048576
  EXPECT_EQ(phase_score_endgame(danger), -198);   // 8125 x 100 / 4096
  EXPECT_LT(weighted_king_danger[BLACK], 0);

  // Beyond what a packed half holds the opening half stays at its most negative value, so
  // the penalty neither wraps nor spills into the endgame half. d = 30 x 2310 - 873 - 30.
  eval_of("7k/8/8/8/8/8/8/K7 w - - 0 1");
  eval_attacks.king_zone[BLACK] = 0;
  eval_attacks.king_attackers[WHITE] = 30;
  eval_attacks.king_attack_weight[WHITE] = 30 * 77;
  eval_attacks.king_zone_attacks[WHITE] = 0;
  EXPECT_EQ(king_danger(BLACK), pack_phase_score(-32767, -68397 * 100 / 4096));
}

}  // namespace
