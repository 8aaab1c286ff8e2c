#include "search.h"

#include <utility>

#include "attacks.h"
#include "board.h"
#include "eval.h"
#include "eval_cache.h"
#include "go.h"
#include "movegen.h"
#include "options.h"
#include "think.h"
#include "tt.h"
#include "uci.h"

packed_move pv_table[MAX_PLY][MAX_PLY];
std::int32_t pv_length[MAX_PLY];
std::uint8_t follow_pv = 0;
packed_move killer_first[MAX_PLY];
packed_move killer_second[MAX_PLY];
packed_move mate_killer[MAX_PLY];
std::int32_t seldepth = 0;
std::uint32_t node_count = 0;
std::uint64_t node_count_total = 0;
root_line root_lines[ROOT_LINE_CAPACITY];
std::int32_t root_line_count = 0;
excluded_moves_list excluded_root_moves{};

namespace {

// Beyond these the per-ply tables and the undo stack would overflow: evaluate instead.
constexpr int LAST_SEARCH_PLY = MAX_PLY - 2;
constexpr int LAST_GAME_PLY = UNDO_CAPACITY - 2;
constexpr int PICK_FLOOR = -10000;  // a move scoring this or less is never moved forward
constexpr int QUIESCE_DEPTH_FLOOR = -11;
constexpr int CLOCK_CHECK_MASK = 1023;

bool clock_check_due() { return (node_count & CLOCK_CHECK_MASK) == 0; }
bool aborted() { return search_control.abort_search != 0; }

bool is_quiet(packed_move move) {
  return (move_flags(move) & (FLAG_CAPTURE | FLAG_CASTLE | FLAG_PROMOTION)) == 0;
}

// Draw scores are kept from the engine's point of view.
int signed_draw_score(int score) { return side_to_move == engine_color ? score : -score; }

int mated_score() { return search_ply - MATE_SCORE; }

// Earlier positions since the last irreversible move that equal the current one. Only every
// second entry can match: the others have the other side to move.
int repetition_count() {
  if (fifty_counter == 0) return 0;
  int first = game_ply - fifty_counter;
  if (first < 0) first = 0;
  int count = 0;
  for (int i = game_ply - 2; i >= first; i -= 2)
    if (undo_stack[i].key == position_key) ++count;
  return count;
}

// Swaps the best-scored of the unsearched moves into slot i; the earliest wins among equals.
void pick_move(int i, int end) {
  int best = i;
  int best_score = PICK_FLOOR;
  for (int j = i; j < end; ++j) {
    if (move_list[j].score > best_score) {
      best_score = move_list[j].score;
      best = j;
    }
  }
  if (best != i) {
    scored_move held = move_list[i];
    move_list[i] = move_list[best];
    move_list[best] = held;
  }
}

// Puts the previous iteration's move of this ply first; follow_pv stays set only if it is here.
void mark_pv_move() {
  follow_pv = 0;
  const int ply = search_ply;
  const packed_move wanted = pv_table[0][ply];
  for (int i = move_list_start[ply]; i < move_list_start[ply + 1]; ++i) {
    if (move_list[i].move == wanted) {
      move_list[i].score = PV_MOVE_ORDER_SCORE;
      follow_pv = 1;
      return;
    }
  }
}

void generate_evasions_or_king_moves() {
  if (checker_squares[1] != -1)
    generate_king_moves();
  else
    generate_evasions();
}

void update_killers(packed_move move, int score) {
  const int ply = search_ply;
  if (killer_first[ply] != move) {
    killer_second[ply] = killer_first[ply];
    killer_first[ply] = move;
  }
  if (score >= MATE_BOUND) mate_killer[ply] = move;
}

// The move heads this ply's line, followed by the child's line.
void update_pv(packed_move move) {
  const int ply = search_ply;
  pv_table[ply][ply] = move;
  const int child_length = pv_length[ply + 1];
  for (int k = ply + 1; k < child_length; ++k) pv_table[ply][k] = pv_table[ply + 1][k];
  pv_length[ply] = child_length;
}

// The first move gets the full window; later ones a null window first, and the full window
// again only when the null-window score lands inside it.
int search_child(bool first, int alpha, int beta, int child_depth, int gives_check) {
  if (first || beta - alpha < 2) return -alpha_beta(-beta, -alpha, child_depth, gives_check);
  int score = -alpha_beta(-alpha - 1, -alpha, child_depth, gives_check);
  if (score > alpha && score < beta) score = -alpha_beta(-beta, -alpha, child_depth, gives_check);
  return score;
}

bool in_list(const packed_move* moves, int first, int last, packed_move move) {
  for (int i = first; i <= last; ++i)
    if (moves[i] == move) return true;
  return false;
}

bool filtered_by_search_moves(packed_move move) {
  return search_moves.count != 0 && !in_list(search_moves.moves, 0, search_moves.count - 1, move);
}

bool excluded_at_root(packed_move move) {
  return in_list(excluded_root_moves.moves, 1, excluded_root_moves.count, move);
}

// A checking root move keeps its depth unless it loses material by exchange.
bool keeps_depth(packed_move move) {
  if (move_flags(move) & (FLAG_CASTLE | FLAG_EN_PASSANT | FLAG_PROMOTION)) return true;
  return !loses_exchange(move);
}

}  // namespace

bool insufficient_material() {
  return pawn_material[WHITE] == 0 && pawn_material[BLACK] == 0 &&
         piece_material[WHITE] + piece_material[BLACK] <= 325;
}

int alpha_beta(int alpha, int beta, int depth, int in_check) {
  // Step 1. The clock, looked at before this node is counted.
  if (clock_check_due()) {
    check_time();
    if (aborted()) return 0;
  }
  const int ply = search_ply;
  pv_length[ply] = ply;
  if (ply > LAST_SEARCH_PLY || game_ply > LAST_GAME_PLY) return cached_evaluate();

  // Step 2. The horizon.
  if (depth < 2) return quiesce(alpha, beta, 0, 0);
  if (ply > seldepth) seldepth = ply;
  ++node_count;
  ++node_count_total;

  // Step 3. Draws.
  if (insufficient_material()) return 0;
  if (fifty_counter > 100 || (fifty_counter == 100 && !in_check))
    return signed_draw_score(engine_settings.fifty_move_score);
  if (ply > 0 && repetition_count() >= 1) return signed_draw_score(engine_settings.repeat_score);

  // Step 4. The transposition table cuts only in full windows.
  int tt_score = 0;
  packed_move tt_move = 0;
  const int bound = tt_probe(depth, &tt_score, &tt_move);
  if (beta - alpha > 1) {
    if (bound == BOUND_EXACT) return tt_score;
    if (bound == BOUND_UPPER && tt_score <= alpha) return alpha;
    if (bound == BOUND_LOWER && tt_score >= beta) return beta;
  }

  // Step 5. Generate.
  if (in_check) {
    find_checkers(side_to_move);
    generate_evasions_or_king_moves();
  } else {
    generate_all_moves();
  }
  if (follow_pv) mark_pv_move();
  const int end = move_list_start[ply + 1];
  if (depth < 4)  // the children stand pat unless a move checks; see quiesce
    for (int i = move_list_start[ply]; i < end; ++i) prefetch_eval_cache(move_list[i].move);
  if (move_list_start[ply] == end) {
    if (aborted()) return 0;
    return in_check ? mated_score() : engine_settings.stalemate_score;
  }

  // Step 6. Every move, in pick order.
  const int original_alpha = alpha;
  int best = NO_MOVE_YET;
  packed_move best_move = 0;
  for (int i = move_list_start[ply]; i < end; ++i) {
    pick_move(i, end);
    const packed_move move = move_list[i].move;
    if (!play_move(move)) continue;
    const int gives_check = side_in_check(side_to_move);
    const int child_depth = gives_check ? depth : depth - 2;
    if (child_depth >= 2) tt_prefetch();  // the child probes the table
    const int score = search_child(best == NO_MOVE_YET, alpha, beta, child_depth, gives_check);
    take_back();
    if (aborted()) return 0;
    if (score <= best) continue;
    best = score;
    if (score <= alpha) continue;
    best_move = move;
    update_pv(move);
    if (score >= beta) {
      // Step 7. Fail high.
      if (is_quiet(move)) update_killers(move, score);
      tt_store(move, depth, score, BOUND_LOWER);
      return score;
    }
    alpha = score;
  }

  // Step 8. After the last move.
  if (aborted()) return 0;
  if (best == NO_MOVE_YET) return in_check ? mated_score() : engine_settings.stalemate_score;
  if (best <= original_alpha) {
    tt_store(best_move, depth, best, BOUND_UPPER);
    return best;
  }
  if (is_quiet(pv_table[ply][ply])) update_killers(pv_table[ply][ply], best);
  tt_store(best_move, depth, best, BOUND_EXACT);
  return best;
}

int quiesce(int alpha, int beta, int qdepth, int in_check) {
  // Step 1. Count the node, then look at the clock.
  const int ply = search_ply;
  if (ply > seldepth) seldepth = ply;
  ++node_count;
  ++node_count_total;
  if (clock_check_due()) {
    check_time();
    if (aborted()) return 0;
  }

  // Step 2. Draws and the ply limits.
  pv_length[ply] = ply;
  if (insufficient_material()) return 0;
  if (fifty_counter > 99) return signed_draw_score(engine_settings.fifty_move_score);
  const int repetitions = repetition_count();
  if (engine_settings.analyse_mode ? repetitions > 1 : repetitions >= 1)
    return signed_draw_score(engine_settings.repeat_score);
  if (ply > LAST_SEARCH_PLY || game_ply > LAST_GAME_PLY) return cached_evaluate();

  // Step 3. Evasions in check; otherwise stand pat and look at captures.
  int best;
  if (in_check) {
    find_checkers(side_to_move);
    generate_evasions_or_king_moves();
    best = NO_MOVE_YET;
  } else {
    const int stand_pat = cached_evaluate();
    if (stand_pat >= beta || qdepth < QUIESCE_DEPTH_FLOOR) return stand_pat;
    if (stand_pat > alpha) alpha = stand_pat;
    generate_captures();
    best = stand_pat;
  }
  if (follow_pv) mark_pv_move();
  const int end = move_list_start[ply + 1];
  // Every child stands pat at once unless in check: all their entries start loading now, so
  // that the later children find theirs arrived.
  for (int i = move_list_start[ply]; i < end; ++i) prefetch_eval_cache(move_list[i].move);
  if (move_list_start[ply] == end) {
    if (aborted()) return best;
    return in_check ? mated_score() : alpha;
  }

  // Step 4. The moves; losing captures are skipped once one move has been searched.
  int searched = 0;
  for (int i = move_list_start[ply]; i < end; ++i) {
    pick_move(i, end);
    const packed_move move = move_list[i].move;
    if (searched > 0 && !in_check && !(move_flags(move) & (FLAG_EN_PASSANT | FLAG_PROMOTION)) &&
        loses_exchange(move))
      continue;
    if (!play_move(move)) continue;
    ++searched;
    const int score = -quiesce(-beta, -alpha, qdepth - 2, side_in_check(side_to_move));
    take_back();
    if (aborted()) return best;
    if (score <= best) continue;
    if (score > alpha) {
      if (score >= beta) return score;
      alpha = score;
    }
    best = score;
  }

  if (aborted() || searched > 0) return best;
  return in_check ? mated_score() : alpha;
}

int search_root(int alpha, int beta, int depth, int in_check, int checker1, int checker2) {
  // Step 1. Generate; the previous iteration's best move goes first.
  const int ply = search_ply;
  pv_length[ply] = ply;
  if (in_check) {
    checker_squares[0] = checker1;
    checker_squares[1] = checker2;
    generate_evasions_or_king_moves();
  } else {
    generate_all_moves();
  }
  mark_pv_move();

  // Step 2. The root moves that searchmoves and earlier MultiPV passes leave.
  const int end = move_list_start[ply + 1];
  const int original_alpha = alpha;
  int best = NO_MOVE_YET;
  int searched = 0;
  for (int i = move_list_start[ply]; i < end; ++i) {
    pick_move(i, end);
    const packed_move move = move_list[i].move;
    if (filtered_by_search_moves(move) || excluded_at_root(move)) continue;
    const bool keep_depth = keeps_depth(move);
    if (!play_move(move)) continue;
    ++searched;
    const int gives_check = side_in_check(side_to_move);
    const int child_depth = keep_depth && gives_check ? depth : depth - 2;
    const int score = search_child(searched == 1, alpha, beta, child_depth, gives_check);
    take_back();
    if (aborted()) return 0;
    if (score <= best) continue;
    best = score;
    if (score <= alpha) continue;
    update_pv(move);
    if (score >= beta) {
      if (is_quiet(move)) update_killers(move, score);
      return score;
    }
    alpha = score;
  }

  // Step 3. After the last move.
  if (aborted()) return 0;
  if (searched == 0) {
    if (excluded_root_moves.count != 0) return NO_ROOT_MOVE_SCORE;
    return in_check ? -MATE_SCORE : engine_settings.stalemate_score;
  }
  // A forced reply needs little thought. A MultiPV pass that finds one move left because the
  // earlier passes of the depth took the others has no forced reply.
  if (searched == 1 && in_check && excluded_root_moves.count == 0) deadline_ms -= move_time_ms / 2;
  if (best <= original_alpha) return best;
  if (is_quiet(pv_table[0][0])) update_killers(pv_table[0][0], best);
  return best;
}

void sort_root_lines(int count, root_line* lines) {
  for (int i = 0; i + 1 < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      if (lines[i].score >= lines[j].score) continue;
      root_line& a = lines[i];
      root_line& b = lines[j];
      const int moves = a.length > b.length ? a.length : b.length;
      for (int k = 0; k < moves; ++k) {
        const packed_move held = a.moves[k];
        a.moves[k] = b.moves[k];
        b.moves[k] = held;
      }
      std::swap(a.score, b.score);
      std::swap(a.length, b.length);
      std::swap(a.time_ms, b.time_ms);
      std::swap(a.nodes, b.nodes);
    }
  }
}
