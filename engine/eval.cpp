/*
 * Scores the current position by adding up opening/endgame terms for each colour, blending them by
 * the material left, and returning the side to move's total less the opponent's. evaluate() drives
 * the stages in a fixed order: pawns, king zones, the other pieces, queen mobility, king danger
 * and threats, then the weights. The stages pass data through eval_attacks and the term arrays, so
 * one run out of turn reads empty or stale sets. As those are plain globals, two evaluations
 * cannot run at once. The pawn predicates and small accessors need only the board, not an
 * evaluation.
 */
#include "eval.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "bitboard.h"
#include "board.h"
#include "eval_terms.h"
#include "options.h"
#include "pawn_table.h"
#include "think.h"

eval_attack_info eval_attacks;

// The stages mostly add to these arrays instead of assigning, so a term that evaluate() did not
// clear first would carry over from the previous position.
phase_score eval_material[2];
phase_score eval_pst[2];
phase_score eval_pawn_structure[2];
phase_score eval_passed[2];
phase_score eval_mobility[2];
phase_score eval_king_shelter[2];
phase_score eval_king_danger[2];
phase_score eval_threats[2];
phase_score eval_bonus[2];
std::int32_t eval_total[2];

std::int32_t weighted_pawn_structure[2];
std::int32_t weighted_mobility[2];
std::int32_t weighted_king_danger[2];
std::int32_t weighted_threats[2];

namespace {

// Below this much piece material a side does not attack the enemy king's zone.
constexpr int KING_ZONE_MATERIAL = 815;
// Above this much piece material the side to move gets the tempo bonus.
constexpr int TEMPO_MATERIAL = 1400;
constexpr int TEMPO = 10;
constexpr phase_score OUTPOST_BONUS = pack_phase_score(4, 4);
constexpr phase_score OPEN_FILE_BONUS = pack_phase_score(4, 4);
constexpr int MINOR_AGAINST_PAWN_PENALTY = 150;

// The halves of the king-danger penalty are clamped to what a packed half can hold.
constexpr std::int64_t PHASE_HALF_MAX = 32767;

// Squares count from a8 and bits from a1, so the row is flipped: e1 is square 60 and 60 ^ 56 gives
// bit 4.
constexpr Bitboard bit_of(int square) { return Bitboard{1} << (square ^ 56); }

Bitboard pieces_of(int colour, int type) { return piece_bitboards[colour * 7 + type]; }

// The squares ahead of a pawn of that colour on its own file.
Bitboard file_ahead(int colour, int square) {
  const Bitboard ahead = colour == WHITE ? passed_mask_white[square] : passed_mask_black[square];
  return ahead & file_mask(square);
}

Bitboard neighbour_files(int square) {
  const Bitboard file = file_mask(square);
  return shift_east(file) | shift_west(file);
}

// A passed pawn that the defending king cannot catch before it promotes.
bool is_unstoppable(int colour, int square) {
  const int opponent = colour ^ 1;
  const int rank = relative_rank(colour, square >> 3);
  // A pawn on its starting rank has six ranks to go but may open with a double step, hence the cap
  // of 5. One on relative rank 4 needs 3 moves.
  const int pawn_distance = rank == 0 ? 6 : std::min(7 - rank, 5);
  const int promotion_row = colour == WHITE ? 0 : 7;
  const int king = king_square[opponent];
  // King moves to the promotion square, the larger of the file and row distances. With a white
  // pawn on e5 and the black king on a5 this is 4: White to move wins the race (3 < 4), but with
  // Black to move it drops to 3 and the pawn is caught.
  int king_distance =
      std::max(std::abs((king & 7) - (square & 7)), std::abs((king >> 3) - promotion_row));
  if (side_to_move == opponent) --king_distance;
  return pawn_distance < king_distance;
}

Bitboard piece_attacks(int type, int square) {
  // The slider lookups take a bit number, while knight_steps is indexed by board square; mixing
  // them up would mirror the attacks vertically.
  const int bit = square ^ 56;
  const Bitboard occupied = occupancy[2];
  switch (type) {
    case KNIGHT:
      return knight_steps[square];
    case BISHOP:
      return diagonal_attacks(bit, occupied);
    case ROOK:
      return orthogonal_attacks(bit, occupied);
    case QUEEN:
      return diagonal_attacks(bit, occupied) | orthogonal_attacks(bit, occupied);
    default:
      return 0;
  }
}

// Squares that count for a piece's mobility: not its own pawns or king.
Bitboard mobility_area(int colour) { return ~(pieces_of(colour, PAWN) | pieces_of(colour, KING)); }

// What one colour's pieces add up to; summed in registers, written to the globals once.
struct piece_sums {
  phase_score material, pst, mobility, bonus;
  Bitboard attacks, double_attacks;
  int king_attackers, king_attack_weight, king_zone_attacks;
};

// The queens' attack sets, kept for their mobility, which waits for the enemy's attack sets.
Bitboard queen_attack_sets[2][PIECE_LIST_CAPACITY];
// Set back to 0 by evaluate_pieces for its colour; sets stored beyond the count are left from
// earlier positions and must not be read.
int queen_attack_count[2];

// The pieces of one type; the type is fixed at compile time so that each gets its own loop.
template <int type>
inline void evaluate_piece_type(int colour, piece_sums& sums) {
  const int opponent = colour ^ 1;
  eval_attack_info& ea = eval_attacks;
  // An empty zone keeps all three king-attack counters of this colour unchanged, which is how a
  // side with little material is left out of king danger.
  const Bitboard enemy_zone = ea.king_zone[opponent];
  const Bitboard enemy_king_steps = ea.attacks[opponent][KING];
  const Bitboard area = mobility_area(colour) & ~ea.attacks[opponent][PAWN];
  Bitboard type_attacks = 0;
  Bitboard men = pieces_of(colour, type);
  while (men) {
    const int square = pop_first_square(men);
    sums.material += material_table[type];
    sums.pst += pst_table[type][relative_square(colour, square)];
    const Bitboard attacked = piece_attacks(type, square);
    // This has to come before the piece joins sums.attacks, or every square it attacks would count
    // as attacked twice.
    sums.double_attacks |= sums.attacks & attacked;
    sums.attacks |= attacked;
    type_attacks |= attacked;
    if (attacked & enemy_zone) {
      sums.king_attack_weight += king_attack_weights[type];
      sums.king_attackers += 1;
      // Reaching the wider zone makes the piece an attacker, but only squares next to the king are
      // counted here; a piece that hits just the outer zone adds its weight and 0.
      sums.king_zone_attacks += popcount64(attacked & enemy_king_steps);
    }
    // The enemy's minor and rook attacks may not be known yet, so the set is stored and
    // evaluate_queen_mobility scores it later.
    if constexpr (type == QUEEN) {
      queen_attack_sets[colour][queen_attack_count[colour]++] = attacked;
      continue;
    }
    sums.mobility += mobility_table[type][popcount64(attacked & area)];
    if constexpr (type == ROOK) {
      const Bitboard all_pawns = pieces_of(WHITE, PAWN) | pieces_of(BLACK, PAWN);
      if (!(file_mask(square) & all_pawns)) sums.bonus += OPEN_FILE_BONUS;
    }
    if constexpr (type == KNIGHT || type == BISHOP) {
      // Relative ranks 3 to 5 are the side's fourth to sixth. A white knight on e5 with a pawn on
      // d4 qualifies, unless a black pawn on d6 or f6 attacks it now; pawns that could attack it
      // after advancing are not considered.
      const int rank = relative_rank(colour, square >> 3);
      const Bitboard here = bit_of(square);
      if (rank >= 3 && rank <= 5 && (here & ea.attacks[colour][PAWN]) &&
          !(here & ea.attacks[opponent][PAWN]))
        sums.bonus += OUTPOST_BONUS;
    }
  }
  ea.attacks[colour][type] = type_attacks;
}

// Material, piece-square values, king shelter, attack sets, king-zone attacks, mobility of the
// minor pieces and rooks, outposts and rooks on files without pawns.
void evaluate_pieces(int colour) {
  eval_attack_info& ea = eval_attacks;
  piece_sums sums{};
  // Starting from the king and pawn attacks left by init_king_zone makes a square covered by a
  // pawn and a knight count as doubly attacked.
  sums.attacks = ea.attacks[colour][ALL_ATTACKS];
  sums.double_attacks = ea.double_attacks[colour];
  queen_attack_count[colour] = 0;
  evaluate_piece_type<KNIGHT>(colour, sums);
  evaluate_piece_type<BISHOP>(colour, sums);
  evaluate_piece_type<ROOK>(colour, sums);
  evaluate_piece_type<QUEEN>(colour, sums);
  Bitboard kings = pieces_of(colour, KING);
  while (kings) {
    const int square = pop_first_square(kings);
    sums.material += material_table[KING];
    sums.pst += pst_table[KING][relative_square(colour, square)];
    eval_king_shelter[colour] += king_shelter(square);
  }
  eval_material[colour] += sums.material;
  eval_pst[colour] += sums.pst;
  eval_mobility[colour] += sums.mobility;
  eval_bonus[colour] += sums.bonus;
  ea.attacks[colour][ALL_ATTACKS] = sums.attacks;
  ea.double_attacks[colour] = sums.double_attacks;
  // Added, not assigned, because init_king_zone has already put the pawns' share into this
  // counter.
  ea.king_attackers[colour] += sums.king_attackers;
  ea.king_attack_weight[colour] += sums.king_attack_weight;
  ea.king_zone_attacks[colour] += sums.king_zone_attacks;
}

// Queens count only squares that no enemy pawn, minor piece or rook attacks.
void evaluate_queen_mobility(int colour) {
  const int opponent = colour ^ 1;
  const Bitboard* enemy = eval_attacks.attacks[opponent];
  const Bitboard area =
      mobility_area(colour) & ~(enemy[PAWN] | enemy[KNIGHT] | enemy[BISHOP] | enemy[ROOK]);
  phase_score mobility{};
  for (int i = 0; i < queen_attack_count[colour]; ++i)
    mobility += mobility_table[QUEEN][popcount64(queen_attack_sets[colour][i] & area)];
  eval_mobility[colour] += mobility;
}

// pct percent of the value, truncated toward zero; at the usual 100 there is nothing to do.
int percent_of(int pct, int value) { return pct == 100 ? value : pct * value / 100; }

// One colour's weighted sum; also leaves the weighted copies the handicap modes read.
void weigh_terms(int colour, int phase) {
  const settings_record& w = engine_settings;
  const bool own = colour == engine_color;
  auto weighted = [phase](int pct, phase_score term) {
    return percent_of(pct, interpolate_phase(term, phase));
  };

  const int pawn_structure = weighted(w.pawn_structure_pct, eval_pawn_structure[colour]);
  weighted_pawn_structure[colour] = pawn_structure;
  const int pst = weighted(w.pst_pct, eval_pst[colour]);
  int material = weighted(w.material_pct, eval_material[colour]);
  // The factors multiply: 1000 at a material weight of 80 becomes 800, and a side factor of 50
  // then leaves 400. The side factor depends on which colour the engine plays, so the same
  // position can score differently when that changes.
  material = percent_of(own ? w.own_material_pct : w.opp_material_pct, material);
  const int passed = weighted(w.passed_pawn_pct, eval_passed[colour]);
  const int mobility = weighted(w.mobility_pct, eval_mobility[colour]);
  weighted_mobility[colour] = mobility;
  const int shelter = weighted(w.king_shelter_pct, eval_king_shelter[colour]);
  int king_danger_score = weighted(w.king_attack_pct, eval_king_danger[colour]);
  weighted_king_danger[colour] = king_danger_score;
  king_danger_score =
      percent_of(own ? w.own_king_attack_pct : w.opp_king_attack_pct, king_danger_score);
  const int threats = weighted(w.threat_pct, eval_threats[colour]);
  weighted_threats[colour] = threats;

  eval_total[colour] = pawn_structure + pst + material + passed + mobility + shelter +
                       king_danger_score + threats + interpolate_phase(eval_bonus[colour], phase);
}

int minors_of(int colour) { return piece_count[colour][KNIGHT] + piece_count[colour][BISHOP]; }
// Slot 5 would be the king's by type index, but it is used as the number of pieces other than
// pawns and king.
int pieces_count(int colour) { return piece_count[colour][5]; }

bool lone_rook(int colour) { return pieces_count(colour) == 1 && piece_count[colour][ROOK] == 1; }
bool lone_minor(int colour) { return pieces_count(colour) == 1 && minors_of(colour) == 1; }

// Balances without pawns that are hard to win: the score is divided.
int drawish_divisor() {
  // A single pawn of either colour switches the scaling off. Without pawns, rook against minor
  // piece halves the score, and rook and minor piece against rook quarters it.
  if (piece_count[WHITE][PAWN] + piece_count[BLACK][PAWN] != 0) return 1;
  for (int colour = WHITE; colour <= BLACK; ++colour) {
    const int other = colour ^ 1;
    if (lone_rook(colour) && lone_minor(other)) return 2;
    if (pieces_count(colour) == 2 && piece_count[colour][ROOK] == 1 && minors_of(colour) == 1 &&
        lone_rook(other))
      return 4;
  }
  return 1;
}

// A lone minor piece cannot win against a lone pawn: its side's total pays for it.
void apply_minor_against_pawn() {
  for (int colour = WHITE; colour <= BLACK; ++colour) {
    const int other = colour ^ 1;
    // The condition requires a pawn on the board, so drawish_divisor() returns 1 whenever this
    // penalty applies and the two corrections never combine.
    if (lone_minor(colour) && piece_count[colour][PAWN] == 0 && pieces_count(other) == 0 &&
        piece_count[other][PAWN] == 1)
      eval_total[colour] -= MINOR_AGAINST_PAWN_PENALTY;
  }
}

}  // namespace

Bitboard occupancy_of(int colour) { return occupancy[colour]; }
int king_square_of(int colour) { return king_square[colour]; }
int piece_count_of(int type, int colour) {
  // The king's type is turned away because its slot does not count kings; any other type outside
  // pawn to queen also gives 0.
  return type >= PAWN && type <= QUEEN ? piece_count[colour][type] : 0;
}

bool is_passed_pawn(int square) {
  const int colour = square_color[square];
  const Bitboard front_span =
      colour == WHITE ? passed_mask_white[square] : passed_mask_black[square];
  // Of two pawns on one file only the front one can be passed, since the rear one has its own pawn
  // ahead.
  return !(front_span & pieces_of(colour ^ 1, PAWN)) && !is_doubled_pawn(square);
}

bool is_doubled_pawn(int square) {
  const int colour = square_color[square];
  return (file_ahead(colour, square) & pieces_of(colour, PAWN)) != 0;
}

bool is_isolated_pawn(int square) {
  return !(neighbour_files(square) & pieces_of(square_color[square], PAWN));
}

bool is_backward_pawn(int square) {
  const int colour = square_color[square];
  const Bitboard here = bit_of(square);
  // The fill includes the pawn's own rank, so a neighbour standing beside it counts as support
  // just as one behind does.
  const Bitboard level_and_behind = colour == WHITE ? fill_south(here) : fill_north(here);
  const Bitboard supporters = shift_east(level_and_behind) | shift_west(level_and_behind);
  if (supporters & pieces_of(colour, PAWN)) return false;
  // Attacks from the square in front, taken in the pawn's own direction, land where enemy pawns
  // guarding that square would stand: for a white pawn on d3, a black pawn on c5 or e5. An
  // isolated pawn can meet this test too.
  return (pawn_attacks_of(colour, forward(colour, here)) & pieces_of(colour ^ 1, PAWN)) != 0;
}

int material_phase() {
  int phase = 0;
  // The full starting set gives 4 rooks * 5 + 2 queens * 10 + 8 minors * 3 = 64; the cap matters
  // when promotions add more.
  for (int colour = WHITE; colour <= BLACK; ++colour)
    phase +=
        5 * piece_count[colour][ROOK] + 10 * piece_count[colour][QUEEN] + 3 * minors_of(colour);
  return std::min(phase, 64);
}

// The pawn-only terms come from the pawn table; what the unstoppable passers add also reads the
// kings, the side to move and the defender's pieces, so it is worked out here every time.
phase_score evaluate_pawns(int colour) {
  const int opponent = colour ^ 1;
  const Bitboard pawns = pieces_of(colour, PAWN);
  const pawn_entry& entry = probe_pawn_table(pieces_of(WHITE, PAWN), pieces_of(BLACK, PAWN));
  eval_material[colour] += material_table[PAWN] * popcount64(pawns);
  eval_pst[colour] += entry.pst[colour];
  eval_pawn_structure[colour] += entry.structure[colour];
  eval_passed[colour] += entry.passed_score[colour];
  eval_attacks.attacks[colour][PAWN] |= pawn_attacks_of(colour, pawns);
  // The race holds only against a bare king and its pawns, as any piece might stop the passer.
  if (piece_material[opponent] != 0) return {};
  int best = 0;
  Bitboard passed = entry.passed & pawns;
  while (passed) {
    const int square = pop_first_square(passed);
    // Only the most advanced unstoppable pawn counts, not their sum. On relative rank 5 it is
    // worth 16 * 5 + 200 = 280, all in the endgame half.
    if (is_unstoppable(colour, square))
      best = std::max(best, 16 * relative_rank(colour, square >> 3) + 200);
  }
  return pack_phase_score(0, best);
}

void init_king_zone(int colour) {
  const int opponent = colour ^ 1;
  eval_attack_info& ea = eval_attacks;
  const int king = king_square[colour];
  const Bitboard steps = king_steps[king];
  ea.attacks[colour][KING] = steps;
  // Needs this colour's pawn attacks, so evaluate_pawns must have run. evaluate_pieces later
  // extends both sets.
  ea.attacks[colour][ALL_ATTACKS] = steps | ea.attacks[colour][PAWN];
  ea.double_attacks[colour] = steps & ea.attacks[colour][PAWN];
  ea.king_attackers[opponent] = 0;
  ea.king_zone[colour] = 0;
  // Leaving here keeps the zone empty and the opponent's attacker count at 0.
  if (piece_material[opponent] < KING_ZONE_MATERIAL) return;

  Bitboard zone = steps;
  // On the back rank the zone reaches one row further, and on an edge file one file inward. A
  // white king on h1 gets f1, g1 and all of f2 to h3, as many squares as a king on g1.
  if (relative_rank(colour, king >> 3) == 0) zone |= forward(colour, zone);
  if ((king & 7) == 7) zone |= shift_west(zone);
  if ((king & 7) == 0) zone |= shift_east(zone);
  zone &= ~bit_of(king);
  ea.king_zone[colour] = zone;
  // This counts zone squares under pawn attack, not pawns. Pawns bring no attack weight, so they
  // only multiply the weight the pieces add.
  ea.king_attackers[opponent] = popcount64(zone & ea.attacks[opponent][PAWN]);
  ea.king_attack_weight[opponent] = 0;
  ea.king_zone_attacks[opponent] = 0;
}

phase_score king_danger(int colour) {
  const int attacker = colour ^ 1;
  const eval_attack_info& ea = eval_attacks;
  const int queens = piece_count[attacker][QUEEN];
  // With one queen a single attacker is enough, without a queen two are needed, and with two
  // queens the sum is worked out even with none.
  if (ea.king_attackers[attacker] <= 1 - queens) return {};

  const Bitboard* own = ea.attacks[colour];
  // Zone squares the attacker reaches and the defender holds at most once, and then only with its
  // king or queen.
  const Bitboard weak = ea.king_zone[colour] & ea.attacks[attacker][ALL_ATTACKS] &
                        ~ea.double_attacks[colour] & (~own[ALL_ATTACKS] | own[QUEEN] | own[KING]);
  // Three attackers of total weight 100, four attacked king steps, two weak squares and equal
  // mobility give 300 + 276 + 370 - 30 = 916 with a queen, but only 43 without.
  std::int64_t danger =
      std::int64_t{ea.king_attackers[attacker]} * ea.king_attack_weight[attacker] +
      69 * ea.king_zone_attacks[attacker] + 185 * popcount64(weak) - (queens == 0 ? 873 : 0) +
      phase_score_opening(eval_mobility[attacker] - eval_mobility[colour]) - 30;
  if (danger <= 0) return {};
  // The opening half grows with the square, the endgame half linearly: 916 gives 80 and 22. The
  // 64-bit type matters, as a danger of 5000 squared and times 100 already exceeds 32 bits.
  const auto opening = static_cast<int>(std::min(danger * danger * 100 / 1048576, PHASE_HALF_MAX));
  const auto endgame = static_cast<int>(std::min(danger * 100 / 4096, PHASE_HALF_MAX));
  return -pack_phase_score(opening, endgame);
}

phase_score king_shelter(int square) {
  const int colour = square_color[square];
  const int weight = engine_settings.king_shelter_pct;
  // At weight 100, a king on g1 behind pawns on f2, g2 and h2 gets -32 + 16 + 8 + 8 = 0. A king
  // beyond its second rank keeps the full -32 whatever pawns are near.
  phase_score shelter = pack_phase_score(percent_of(weight, -32), 0);
  if (relative_rank(colour, square >> 3) > 1) return shelter;
  const Bitboard king = bit_of(square);
  const Bitboard pawns = pieces_of(colour, PAWN);
  if (forward(colour, king) & pawns) shelter += pack_phase_score(percent_of(weight, 16), 0);
  if (const Bitboard beside_ahead = pawn_attacks_of(colour, king) & pawns)
    shelter += pack_phase_score(percent_of(weight, 8), 0) * popcount64(beside_ahead);
  return shelter;
}

phase_score evaluate_threats(int colour) {
  const int target = colour ^ 1;
  const eval_attack_info& ea = eval_attacks;
  const Bitboard* ours = ea.attacks[colour];
  const Bitboard* theirs = ea.attacks[target];
  const Bitboard men = occupancy[target];
  const Bitboard non_pawns = men & ~pieces_of(target, PAWN);
  // Guarded by a pawn, or attacked twice by its own side while we attack it fewer than two times.
  const Bitboard strongly_protected =
      theirs[PAWN] | (ea.double_attacks[target] & ~ea.double_attacks[colour]);
  const Bitboard defended = non_pawns & strongly_protected;
  const Bitboard weak = men & ~strongly_protected & ours[ALL_ATTACKS];

  phase_score threats{};
  if (defended | weak) {
    // Minor pieces threaten well protected pieces too, since the exchange may still pay, whereas a
    // protected pawn is left out. Rooks below score only against weak men.
    Bitboard by_minor = (defended | weak) & (ours[KNIGHT] | ours[BISHOP]);
    while (by_minor) threats += threat_by_minor[square_piece[pop_first_square(by_minor)]];
    Bitboard by_rook = weak & ours[ROOK];
    while (by_rook) threats += threat_by_rook[square_piece[pop_first_square(by_rook)]];
    if (weak & ours[KING]) threats += threat_by_king;
    // Weak men split by whether their side covers them at all: uncovered ones, pawns included, are
    // hanging, and covered ones count only if they are not pawns.
    threats += hanging_threat * popcount64(weak & ~theirs[ALL_ATTACKS]);
    threats += weak_piece_threat * popcount64(non_pawns & weak & theirs[ALL_ATTACKS]);
  }
  threats += restricted_threat * popcount64(theirs[ALL_ATTACKS] & ours[ALL_ATTACKS] &
                                            ~theirs[PAWN] & ~ea.double_attacks[target]);
  // Each half is unpacked and scaled alone, because dividing the packed pair would mix the halves;
  // 64 becomes 25.
  return pack_phase_score(phase_score_opening(threats) * 100 / 256,
                          phase_score_endgame(threats) * 100 / 256);
}

COUNTING_VARIANTS int evaluate() {
  // Step 1. Clear the scratch of the last call.
  std::memset(&eval_attacks, 0, sizeof eval_attacks);
  // eval_bonus is not in the list because step 2 assigns it before anything adds to it.
  for (phase_score* term : {eval_material, eval_pst, eval_pawn_structure, eval_passed,
                            eval_mobility, eval_king_shelter, eval_king_danger, eval_threats})
    term[WHITE] = term[BLACK] = phase_score{};
  const int phase = material_phase();

  // Step 2. Pawns, which every later step reads.
  eval_bonus[WHITE] = evaluate_pawns(WHITE);
  eval_bonus[BLACK] = evaluate_pawns(BLACK);

  // Step 3. King zones, then the pieces; queens need the enemy's complete piece attacks.
  init_king_zone(WHITE);
  // Both zones must be ready before either colour's pieces: this call resets White's attacker
  // count, which evaluate_pieces(WHITE) then adds to.
  init_king_zone(BLACK);
  evaluate_pieces(WHITE);
  evaluate_pieces(BLACK);
  evaluate_queen_mobility(WHITE);
  evaluate_queen_mobility(BLACK);

  // Step 4. King danger and threats, from the complete attack sets and mobility.
  eval_king_danger[WHITE] = king_danger(WHITE);
  eval_threats[WHITE] += evaluate_threats(WHITE);
  eval_king_danger[BLACK] = king_danger(BLACK);
  eval_threats[BLACK] += evaluate_threats(BLACK);

  // Step 5. Weighting, drawish balances and the tempo.
  weigh_terms(WHITE, phase);
  weigh_terms(BLACK, phase);
  // Changes eval_total directly, so it belongs after weigh_terms, which overwrites the totals, and
  // before their difference is taken.
  apply_minor_against_pawn();
  const int divisor = drawish_divisor();
  const int tempo = piece_material[side_to_move] > TEMPO_MATERIAL ? TEMPO : 0;
  // The tempo is added before the division and so shrinks with the rest of a drawish score.
  const int score = (eval_total[side_to_move] - eval_total[other_side] + tempo) / divisor;
  return std::clamp(score, -EVAL_BOUND, EVAL_BOUND);
}
