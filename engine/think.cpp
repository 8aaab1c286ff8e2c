#include "think.h"

#include <cinttypes>
#include <cstring>
#include <limits>

#include "attacks.h"
#include "board.h"
#include "book.h"
#include "go.h"
#include "handicap.h"
#include "move_text.h"
#include "movegen.h"
#include "options.h"
#include "platform.h"
#include "search.h"
#include "tt.h"
#include "uci.h"

std::int64_t start_ms = 0;
std::int64_t deadline_ms = 0;
std::int64_t hard_limit_ms = 0;
std::int64_t half_move_time = 0;
std::int64_t last_report_ms = 0;
std::int32_t engine_color = WHITE;
std::int32_t iteration_scores[MAX_ITERATION_DEPTH + 1];
std::int32_t searches_since_book = 0;

namespace {

constexpr int NODE_REPORT_INTERVAL_MS = 499;
constexpr std::int64_t LONG_CLOCK_MS = 120000;  // more than two minutes left
constexpr int PONDER_EXTENSION_SCORE = 500;
constexpr std::int64_t WAIT_SLICE_MS = 10;
constexpr std::int64_t NO_END_MS = std::numeric_limits<std::int64_t>::max();

// What one call of think remembers per iteration.
struct iteration_record {
  packed_move best_moves[MAX_ITERATION_DEPTH + 1];
  std::int64_t elapsed_ms[MAX_ITERATION_DEPTH + 1];
  int best_move_changes;
};
iteration_record iterations;

bool unlimited_search() { return search_control.infinite_search || search_control.pondering; }

std::uint64_t nodes_per_second(std::uint64_t nodes, std::int64_t ms) {
  return ms > 0 ? nodes * 1000 / static_cast<std::uint64_t>(ms) : 0;
}

void clear_search_state() {
  search_ply = 0;
  node_count = 0;
  node_count_total = 0;
  iteration_scores[0] = 0;
  std::memset(pv_table, 0, sizeof pv_table);
  std::memset(killer_first, 0, sizeof killer_first);
  std::memset(killer_second, 0, sizeof killer_second);
  std::memset(mate_killer, 0, sizeof mate_killer);
  tt_new_search();
  excluded_root_moves = excluded_moves_list{};
  std::memset(root_lines, 0, sizeof root_lines);
  root_line_count = 0;
}

// One "info depth" line for a single-line search; the ponder move is the line's second move.
// The longest line (199 moves) fits the buffer, so no report allocates.
void report_iteration(int depth, int score, std::int64_t elapsed, int print) {
  search_control.ponder_move = pv_length[0] >= 2 ? pv_table[0][1] : 0;
  if (!print) return;
  char line[2048];
  const std::uint64_t nps = nodes_per_second(node_count_total, elapsed);
  const bool mate = score < -MATE_BOUND || score > MATE_BOUND;
  const int shown = !mate       ? score
                    : score < 0 ? -((score + MATE_SCORE) / 2)
                                : (MATE_SCORE + 1 - score) / 2;
  int length = std::snprintf(
      line, sizeof line,
      "info depth %d seldepth %d score %s %d time %" PRId64 " nodes %" PRIu64 " nps %" PRIu64 " pv",
      depth, seldepth, mate ? "mate" : "cp", shown, elapsed, node_count_total, nps);
  for (int i = 0; i < pv_length[0] && length < static_cast<int>(sizeof line) - 8; ++i)
    length +=
        std::snprintf(line + length, sizeof line - length, " %s", move_to_text(pv_table[0][i]));
  send_line("%s", line);
}

// An interrupted iteration that has already put a new move at the root (pv_length[0] >= 1) may
// have found no reply for it: the ponder move of the last whole iteration belongs to another
// move then, and may not even be legal after this one.
void match_ponder_move_to_root_line() {
  if (pv_length[0] >= 1) search_control.ponder_move = pv_length[0] > 1 ? pv_table[0][1] : 0;
}

void extend_after_score_drop(int score) {
  const std::int64_t mt = move_time_ms;
  if (score > 74)
    deadline_ms += mt / 5;
  else if (score >= 0)
    deadline_ms += mt * 30 / 100;
  else
    deadline_ms += mt * 35 / 100;
}

// The rules after iteration d: false ends the search, true goes on with the depth in d.
bool continue_after_iteration(int& d) {
  const std::int64_t e = iterations.elapsed_ms[d];
  const std::int64_t mt = move_time_ms;
  const std::int64_t left = deadline_ms - start_ms - e;
  const int s = iteration_scores[d];
  const int s_before = iteration_scores[d - 1];
  const bool best_move_changed = d >= 2 && iterations.best_moves[d] != iterations.best_moves[d - 1];
  const bool multipv = engine_settings.multipv > 1;
  const bool score_dropped =
      d > 7 && s + 4 < s_before && search_control.time_budget_ms > LONG_CLOCK_MS;
  const bool deadline_passed = e >= deadline_ms - start_ms;

  auto next = [&d] {
    ++d;
    return d <= depth_limit;
  };
  // Gives back time after a long stable search, stops when the next iteration cannot finish.
  auto mode_rule = [&] {
    if (e > mt / 2 && s >= s_before && (time_mode == 1 || time_mode == 2)) {
      if (3 * e / 2 > left) return false;
      if (d > 11 && iterations.best_move_changes == 0 && e / 2 < left) deadline_ms -= left * d / 6;
    }
    return next();
  };

  if (unlimited_search()) {
    if (search_control.pondering && d > 2 && s >= -PONDER_EXTENSION_SCORE &&
        s <= PONDER_EXTENSION_SCORE && e > 3 * left / 2) {
      std::int64_t extra = 0;
      if (best_move_changed)
        extra = 2 * e;
      else if (s + 49 < s_before)
        extra = 3 * e / 2;
      search_control.ponder_limit_ms += extra;
      deadline_ms += extra;
    }
    // A limit from the go line ends an open-ended search. At MaxDepth it waits instead, with
    // the line of that depth, for "stop", or for a "ponderhit" that makes it a timed search
    // whose last depth is done.
    if (max_depth_setting > d || depth_limit_given) {
      ++d;
      return d <= depth_limit;
    }
    wait_for_commands(NO_END_MS);
    return false;
  }

  if (e >= hard_limit_ms) return false;
  if (search_control.fixed_movetime) {
    if (!multipv && score_dropped) {
      extend_after_score_drop(s);
      return next();
    }
    if (d > 2 && deadline_passed) return false;
    return next();
  }
  if (d >= 3 && best_move_changed) {
    deadline_ms += half_move_time;
    ++iterations.best_move_changes;
    return next();
  }
  if (d >= 3) {
    if (!multipv && score_dropped) {
      extend_after_score_drop(s);
      return next();
    }
    if (deadline_passed) return false;
    return mode_rule();
  }
  if (d == 1) return next();
  return mode_rule();
}

// When the search found nothing to send (stopped before its first root move returned), any
// legal move is better than none: the first move to search, or the best-ordered legal one.
void install_fallback_move() {
  if (pv_table[0][0] != 0 || depth_limit < 1) return;
  if (search_moves.count > 0) {
    pv_table[0][0] = search_moves.moves[0];
    return;
  }
  search_ply = 0;
  generate_all_moves();
  int best_score = 0;
  for (int i = move_list_start[0]; i < move_list_start[1]; ++i) {
    const packed_move move = move_list[i].move;
    if (!play_move(move)) continue;
    take_back();
    if (pv_table[0][0] == 0 || move_list[i].score > best_score) {
      pv_table[0][0] = move;
      best_score = move_list[i].score;
    }
  }
}

void run_iterations(int print) {
  // Step 1. The clock starts.
  reset_margin_ranges();
  engine_color = side_to_move;
  start_ms = now_ms();
  search_control.ponder_move = 0;

  // Step 2. A book move is played without searching.
  if (const packed_move book_move = book_move_for_root()) {
    pv_table[0][0] = book_move;
    searches_since_book = 0;
    return;
  }

  // Step 3. Limits and the fresh search state.
  ++searches_since_book;
  search_control.abort_search = 0;
  sinful_trigger();
  set_time_limits();
  clear_search_state();
  find_checkers(side_to_move);
  const int checker1 = checker_squares[0];
  const int checker2 = checker_squares[1];
  const int root_in_check = checker1 != -1;
  handicap_move = 0;
  handicap_setup();
  if (depth_limit < 1) return;

  // Step 4. Deeper and deeper until a rule, the clock or "stop" ends it.
  iterations.best_moves[0] = 0;
  iterations.elapsed_ms[0] = 0;
  iterations.best_move_changes = 0;
  int d = 1;
  for (;;) {
    seldepth = 0;
    follow_pv = 1;
    const std::uint64_t nodes_before = node_count_total;
    const int score =
        search_root(-MATE_SCORE, MATE_SCORE, 2 * d, root_in_check, checker1, checker2);
    if (score == NO_ROOT_MOVE_SCORE || score == -MATE_SCORE || search_control.abort_search) return;

    const std::int64_t elapsed = now_ms() - start_ms;
    iteration_scores[d] = score;
    iterations.best_moves[d] = pv_table[0][0];
    iterations.elapsed_ms[d] = elapsed;
    search_control.last_score = score;
    search_control.iteration_ms = elapsed;
    search_control.mate_in_one = score == MATE_SCORE - 1;

    if (engine_settings.multipv >= 2) {
      if (!collect_root_line(d, score)) continue;
      finish_root_lines(d);
    } else if (pv_length[0] >= 1) {
      report_iteration(d, score, elapsed, print);
    }

    // A stalemated root searches no node, so the search itself never reads "stop": without
    // this an unlimited search would spin here for ever.
    if (node_count_total == nodes_before && unlimited_search()) {
      check_time();
      if (search_control.abort_search) return;
      sleep_ms(1);
    }
    if (!continue_after_iteration(d)) return;
  }
}

}  // namespace

void set_time_limits() {
  const std::int64_t mt = move_time_ms;
  const std::int64_t budget = search_control.time_budget_ms;
  hard_limit_ms = search_control.fixed_movetime ? mt : (budget / 10 > mt ? budget / 10 : mt);
  half_move_time = mt / 2;
  deadline_ms = start_ms + mt;
  // The first searches after the book, "uci" or "ucinewgame" get more time on a long clock.
  if (budget > LONG_CLOCK_MS) {
    if (searches_since_book == 1)
      deadline_ms += mt / 6;
    else if (searches_since_book == 2 || searches_since_book == 3)
      deadline_ms += mt / 8;
  }
}

void think(int print) {
  run_iterations(print);
  install_fallback_move();
}

void wait_for_commands(std::int64_t until_ms) {
  const bool unlimited = unlimited_search();
  for (;;) {
    if (search_control.poll_enabled) poll_input();
    const std::int64_t left = until_ms - now_ms();
    if (search_control.stop_received || unlimited_search() != unlimited || left <= 0) return;
    sleep_ms(left < WAIT_SLICE_MS ? left : WAIT_SLICE_MS);
  }
}

void check_time() {
  const bool unlimited = unlimited_search();  // a ponderhit read below counts from the next call
  if (search_control.abort_search) return;
  if (search_control.poll_enabled) poll_input();
  if (search_control.stop_received) {
    search_control.abort_search = 1;
    if (handicap_move != 0)
      pv_table[0][0] = handicap_move;
    else
      match_ponder_move_to_root_line();
    return;
  }

  const std::int64_t now = now_ms();
  if (!search_control.bench_mode) {
    const std::int64_t e = now - start_ms;
    if (e <= NODE_REPORT_INTERVAL_MS) {
      last_report_ms = 0;
    } else if (e - last_report_ms > NODE_REPORT_INTERVAL_MS) {
      send_line("info nodes %" PRIu64 " nps %" PRIu64, node_count_total,
                node_count_total * 1000 / static_cast<std::uint64_t>(e + 1));
      last_report_ms = e;
    }
  }
  if (unlimited) return;
  if (deadline_ms > now && now - start_ms < hard_limit_ms) return;

  search_control.abort_search = 1;
  if (handicap_move != 0)
    pv_table[0][0] = handicap_move;
  else
    match_ponder_move_to_root_line();
}
