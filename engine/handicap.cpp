#include "handicap.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "board.h"
#include "eval.h"
#include "move_text.h"
#include "movegen.h"
#include "options.h"
#include "platform.h"
#include "random.h"
#include "search.h"
#include "think.h"
#include "uci.h"

std::uint8_t handicap_active = 0;
std::int32_t handicap_search_count = 0;
std::int32_t big_blunder_count = 0;
std::int32_t blunder_count = 0;
std::int32_t small_margin_count = 0;
std::int32_t small_margin_min = 25;
std::int32_t small_margin_max = 50;
std::int32_t big_margin_min = 100;
std::int32_t big_margin_max = 150;
packed_move handicap_move = 0;
std::int32_t handicap_margin = 100;

namespace {

constexpr int NO_TRIGGER_EVAL = -30000;  // the tier of a search that Sinful did not look at

// The static evaluation behind the tiers of the current search.
int trigger_eval = NO_TRIGGER_EVAL;

// The chance (in percent) that Sinful acts and the ratio of handicapped searches it allows.
struct sinful_tier {
  int min_eval;
  int percent;
  float ratio;
};
constexpr sinful_tier sinful_tiers[] = {
    {2500, 40, 0.4f}, {1500, 50, 0.5f}, {1001, 60, 0.6f}, {INT32_MIN, 90, 0.9f}};

struct margin_range {
  int low_min, low_max, high_min, high_max;  // clamps of the low and the high end
};
struct margin_tier {
  int min_eval;
  int big_chance;
  float big_ratio;
  margin_range big;  // applied to twice the big bounds
  int blunder_chance;
  float blunder_ratio;
  margin_range blunder;  // applied to the big bounds
};
constexpr margin_tier margin_tiers[] = {
    {2500, 1, 0.01f, {100, 150, 155, 350}, 8, 0.07f, {50, 75, 80, 100}},
    {1500, 3, 0.03f, {150, 225, 232, 525}, 15, 0.12f, {75, 112, 120, 150}},
    {INT32_MIN, 5, 0.05f, {200, 300, 310, 700}, 26, 0.21f, {100, 150, 160, 200}},
};

// Beyond this the widened big bounds only ever meet the upper clamps; the cap keeps their
// sums and doublings inside the int range whatever the evaluation weights.
constexpr std::int64_t BIG_MARGIN_CAP = 1000000;

int clamp(std::int64_t x, int lo, int hi) { return static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(x, lo), hi)); }

// Single-precision, as the limits are.
bool ratio_within(int count, float limit) {
  return static_cast<float>(count) / static_cast<float>(searches_since_book) <= limit;
}

// The first tier whose lower bound the evaluation reaches; the last one has none.
template <typename Tier>
const Tier& tier_of(const Tier* tiers, int e) {
  while (e < tiers->min_eval) ++tiers;
  return *tiers;
}

bool is_capture(packed_move move) { return move_flags(move) & (FLAG_CAPTURE | FLAG_EN_PASSANT); }
bool is_pawn_move(packed_move move) { return move_flags(move) & FLAG_PAWN; }

// While the side to move may still castle, its king and rooks stay at home.
bool spoils_castling(packed_move move) {
  if (!(castle_rights & (side_to_move == WHITE ? 3 : 12))) return false;
  const int piece = square_piece[move_from(move)];
  return (piece == KING && !(move_flags(move) & FLAG_CASTLE)) || piece == ROOK;
}

bool is_candidate(int best, int score, int margin) {
  if (best >= 0)
    return score >= -margin || (engine_settings.decent && best >= MATE_SCORE - 1 && score >= -5000);
  return -best < margin && score >= -margin;
}

// Whether the line is played, by what its root move and the reply to it are.
bool line_taken(const root_line& line, int best, int margin) {
  if (line.length == 1) return true;
  const packed_move move = line.moves[0];
  const bool reply_captures = is_capture(line.moves[1]);
  if (margin > 300) return !reply_captures;
  if (margin >= 76) {
    if (!reply_captures && !is_pawn_move(move)) return true;
    return best > 300 && random_between(1, 100) <= 25;
  }
  if (!is_pawn_move(move)) return true;
  if (!is_capture(move) && searches_since_book <= 40) return false;
  if (!reply_captures) return true;
  return random_between(1, 100) <= 2;
}

// From the worst line upward, the first that the rules allow replaces the best move.
void choose_root_line() {
  const int best = root_lines[0].score;
  int margin = handicap_margin;
  if (engine_settings.decent && random_between(1, 100) <= 50) margin = best > 0 ? -(best / 2) : 0;
  for (int i = root_line_count - 1; i >= 1; --i) {
    const root_line& line = root_lines[i];
    if (spoils_castling(line.moves[0])) continue;
    if (!is_candidate(best, line.score, margin)) continue;
    if (!line_taken(line, best, margin)) continue;
    pv_table[0][0] = handicap_move = line.moves[0];
    return;
  }
}

// The best line as multipv 1, whichever move the choice took.
void report_root_lines(int depth) {
  const root_line& best = root_lines[0];
  const std::uint64_t nps = best.time_ms > 0 ? best.nodes * 1000 / static_cast<std::uint64_t>(best.time_ms) : 0;
  char head[160];
  std::snprintf(head, sizeof head,
                "info depth %d multipv %d score cp %d time %" PRId64 " nodes %" PRIu64 " nps %" PRIu64 " pv",
                depth, 1, best.score, best.time_ms, best.nodes, nps);
  std::string line = head;
  for (int i = 0; i < best.length; ++i) {
    line += ' ';
    line += move_to_text(best.moves[i]);
  }
  send_line("%s", line.c_str());
}

}  // namespace

// The ranges grow with the weaknesses of the side to move that the evaluation just found.
void widen_margin_ranges() {
  const int s = side_to_move, o = other_side;
  const std::int64_t k = weighted_king_danger[s], t = weighted_threats[o];
  const std::int64_t p = weighted_pawn_structure[s], m = weighted_mobility[s];

  std::int64_t low = small_margin_min, high = small_margin_max;
  if (k < 0) high += -k / 4 + 10, low += -k / 8 + 5;
  if (t > 0) high += std::llabs(k) / 2 + 5;
  if (p < 0) low += -12 * p / 50 + 2, high += -p / 2 + 5;
  if (m < 0) low += -12 * m / 50 + 2, high += -m / 2 + 5;
  small_margin_min = static_cast<int>(std::min<std::int64_t>(low, 50));
  small_margin_max = static_cast<int>(std::min<std::int64_t>(high, 100));

  low = big_margin_min, high = big_margin_max;
  if (k < 0) low += -10 * k, high += -50 * k;
  if (t > 0) low += 10 * t, high += 50 * t;
  if (p < 0) low += -10 * p, high += -50 * p;
  if (m < 0) low += -10 * m, high += -50 * m;
  big_margin_min = static_cast<int>(std::min(std::max<std::int64_t>(low, 150), BIG_MARGIN_CAP));
  big_margin_max = static_cast<int>(std::min(std::max<std::int64_t>(high, 200), BIG_MARGIN_CAP));
}

int draw_margin(int e) {
  const int r = random_between(1, 100);
  const margin_tier* tier = &tier_of(margin_tiers, e);
  int lo = 0, hi = 0;
  if (r <= tier->big_chance && ratio_within(big_blunder_count, tier->big_ratio)) {
    ++big_blunder_count;
    lo = clamp(2 * std::int64_t{big_margin_min}, tier->big.low_min, tier->big.low_max);
    hi = clamp(2 * std::int64_t{big_margin_max}, tier->big.high_min, tier->big.high_max);
  } else if (r > tier->big_chance && r <= tier->blunder_chance &&
             ratio_within(blunder_count, tier->blunder_ratio)) {
    ++blunder_count;
    lo = clamp(big_margin_min, tier->blunder.low_min, tier->blunder.low_max);
    hi = clamp(big_margin_max, tier->blunder.high_min, tier->blunder.high_max);
  } else {
    ++small_margin_count;
    lo = clamp(small_margin_min, 25, 50);
    hi = clamp(small_margin_max, 60, 100);
  }
  return random_between(lo, hi);
}

int random_between(int lo, int hi) { return engine_rand() % (hi - lo + 1) + lo; }

void reset_handicap_counters() {
  handicap_search_count = big_blunder_count = blunder_count = small_margin_count = 0;
  handicap_active = 0;
}

void reset_margin_ranges() {
  small_margin_min = 25;
  small_margin_max = 50;
  big_margin_min = 100;
  big_margin_max = 150;
  handicap_active = 0;
  trigger_eval = NO_TRIGGER_EVAL;
}

void sinful_trigger() {
  if (engine_settings.analyse_mode || !engine_settings.sinful || search_control.infinite_search ||
      engine_settings.decent || game_ply < 5)
    return;
  const int r = random_between(1, 100);
  trigger_eval = evaluate();
  const sinful_tier& tier = tier_of(sinful_tiers, trigger_eval);
  if (r > tier.percent || !ratio_within(handicap_search_count, tier.ratio)) return;
  handicap_active = 1;
  widen_margin_ranges();
}

void handicap_setup() {
  if (engine_settings.decent) handicap_active = 1;
  if (!handicap_active) {
    engine_settings.multipv = 1;
    handicap_margin = 100;
    return;
  }
  ++handicap_search_count;
  search_ply = 0;
  generate_all_moves();
  engine_settings.multipv = count_legal_moves();
  handicap_margin = draw_margin(trigger_eval);
  if (engine_settings.decent) handicap_margin = 0;
}

int collect_root_line(int, int score) {
  if (excluded_root_moves.count < engine_settings.multipv && pv_length[0] >= 1) {
    excluded_root_moves.moves[++excluded_root_moves.count] = pv_table[0][0];
    root_line& line = root_lines[root_line_count++];
    line.score = score;
    std::copy(pv_table[0], pv_table[0] + pv_length[0], line.moves);
    line.length = pv_length[0];
    line.time_ms = now_ms() - start_ms;
    line.nodes = node_count_total;
  }
  return excluded_root_moves.count >= engine_settings.multipv;
}

void finish_root_lines(int depth) {
  sort_root_lines(root_line_count, root_lines);
  pv_table[0][0] = handicap_move = root_lines[0].moves[0];
  if (handicap_active) choose_root_line();
  report_root_lines(depth);
  excluded_root_moves = excluded_moves_list{};
  std::fill(root_lines, root_lines + ROOT_LINE_CAPACITY, root_line{});
  root_line_count = 0;
}
