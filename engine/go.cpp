#include "go.h"

#include <cinttypes>
#include <cstring>
#include <vector>

#include "board.h"
#include "move_text.h"
#include "movegen.h"
#include "options.h"
#include "platform.h"
#include "search.h"
#include "think.h"
#include "uci.h"

std::int64_t move_time_ms = 0;
std::int32_t depth_limit = 0;
std::uint8_t depth_limit_given = 0;
std::int32_t time_mode = 0;

namespace {

constexpr std::int64_t NO_CLOCK_MOVE_TIME_MS = 6000000;
constexpr std::int64_t MIN_CLOCK_LEFT_MS = 20;
constexpr std::int64_t MIN_SHARE_MS = 10;
constexpr std::int64_t PACING_THRESHOLD_MS = 500;

// The numbers of one go line; an absent one reads as -1.
struct go_parameters {
  std::int64_t wtime = -1;
  std::int64_t btime = -1;
  std::int64_t winc = -1;
  std::int64_t binc = -1;
  std::int64_t movestogo = -1;
  std::int64_t movetime = -1;
  std::int64_t depth = -1;
  std::int64_t mate = -1;
  bool infinite = false;
  bool ponder = false;
};

// The tokens whose value is the next token, read as a number.
struct valued_token {
  std::string_view name;
  std::int64_t go_parameters::*slot;
};
constexpr valued_token valued_tokens[] = {
    {"binc", &go_parameters::binc},           {"btime", &go_parameters::btime},
    {"depth", &go_parameters::depth},         {"mate", &go_parameters::mate},
    {"movestogo", &go_parameters::movestogo}, {"winc", &go_parameters::winc},
    {"wtime", &go_parameters::wtime},
};

std::vector<std::string_view> split_at_blanks(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = line.find(' ', i);
    if (end == std::string_view::npos) end = line.size();
    tokens.push_back(line.substr(i, end - i));
    i = end;
  }
  return tokens;
}

void send_unknown_go(std::string_view token) {
  send_line("info string unknown command \"go %.*s\"??", static_cast<int>(token.size()),
            token.data());
}

// Adds a legal move to the searchmoves list; anything else is reported and left out.
void add_search_move(std::string_view token) {
  char text[6] = {};
  std::memcpy(text, token.data(), token.size() < 5 ? token.size() : 5);
  const int index = parse_move_text(text);
  if (index >= 0 && play_move(move_list[index].move)) {
    take_back();
    if (search_moves.count < SEARCH_MOVES_CAPACITY)
      search_moves.moves[search_moves.count++] = move_list[index].move;
    return;
  }
  send_line("info string the move (%.*s) to search is illegal??", static_cast<int>(token.size()),
            token.data());
}

// Reads the tokens after "go"; false when the command is abandoned (its reply already sent).
bool parse_go_tokens(const std::vector<std::string_view>& tokens, go_parameters& p) {
  int recognised = 0;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const std::string_view token = tokens[i];
    const bool has_value = i + 1 < tokens.size();
    const valued_token* valued = nullptr;
    for (const valued_token& v : valued_tokens)
      if (token == v.name) valued = &v;
    if (valued) {
      if (!has_value) {
        send_line("info string missing %.*s param??", static_cast<int>(token.size()), token.data());
        return false;
      }
      p.*valued->slot = parse_int(tokens[++i]);
      if (token == "movestogo") time_mode = 1;
      ++recognised;
    } else if (token == "movetime") {
      if (!has_value) {
        send_line("info string missing movetime param??");
        return false;
      }
      const std::string_view value = tokens[++i];
      if (value[0] < '0' || value[0] > '9') {
        send_line("info string movetime param is not a digit??");
        continue;
      }
      p.movetime = parse_int(value);
      move_time_ms = p.movetime;
      search_control.fixed_movetime = 1;
      ++recognised;
    } else if (token == "infinite") {
      p.infinite = true;
      ++recognised;
    } else if (token == "ponder") {
      p.ponder = true;
      search_control.pondering = 1;
      ++recognised;
    } else if (token == "searchmoves") {
      ++recognised;
      while (++i < tokens.size()) add_search_move(tokens[i]);
    }
  }
  if (recognised == 0) {
    send_unknown_go(tokens.back());
    return false;
  }
  return true;
}

// The side to move's clock becomes this move's share of the time.
void allocate_time(const go_parameters& p) {
  const bool white = side_to_move == WHITE;
  const std::int64_t clock = white ? p.wtime : p.btime;
  const std::int64_t increment = white ? p.winc : p.binc;
  if (p.movestogo == 0 && clock != 0) time_mode = 2;
  search_control.time_budget_ms = clock;
  if (p.movetime > 0) {
    time_mode = 3;
    move_time_ms = p.movetime;
    search_control.time_budget_ms = p.movetime;
  } else if (clock <= 0) {
    move_time_ms = NO_CLOCK_MOVE_TIME_MS;
    search_control.time_budget_ms = NO_CLOCK_MOVE_TIME_MS;
    search_control.infinite_search = 1;
  } else {
    std::int64_t t = clock - engine_settings.time_reserve_ms;
    if (t < MIN_CLOCK_LEFT_MS) t = MIN_CLOCK_LEFT_MS;
    std::int64_t share;
    if (p.movestogo <= 0) {
      share = t / 60;
    } else {
      share = p.movestogo == 1 ? t * 70 / 100 : t / p.movestogo;
      time_mode = 1;
    }
    if (increment > 0) share += 3 * increment / 4;
    if (share < MIN_SHARE_MS) share = MIN_SHARE_MS;
    move_time_ms = share;
    search_control.time_budget_ms = t;
  }
}

std::int32_t clamp_depth(std::int64_t depth) {
  return static_cast<std::int32_t>(depth > MAX_ITERATION_DEPTH ? MAX_ITERATION_DEPTH : depth);
}

// "go depth 0": the quiescence score of the position, and no move.
void answer_depth_zero() {
  engine_color = side_to_move;
  search_control.abort_search = 0;
  start_ms = now_ms();
  set_time_limits();
  const int score = quiesce(-MATE_SCORE, MATE_SCORE, 0, 0);
  const std::int64_t elapsed = now_ms() - start_ms;
  send_line("info depth %d score cp %d", 0, score);
  send_line("info nodes %" PRIu64 " time %" PRId64, node_count_total, elapsed);
  send_line("bestmove 0000");
  search_running = 0;
  // The quiescence search has left captures only in the root list.
  search_ply = 0;
  generate_all_moves();
}

// Waits for the pause unless "stop" asks for the move first; the commands that arrive meanwhile
// are handled as during the search. Returns the time waited.
std::int64_t pace_reply(std::int64_t pause) {
  const std::int64_t begin = now_ms();
  search_running = 1;
  wait_for_commands(begin + pause);
  search_running = 0;
  return search_control.stop_received ? now_ms() - begin : pause;
}

void regenerate_root_list() {
  search_ply = 0;
  generate_all_moves();
}

// The best move stays on the board; go after go without a new position makes the game longer.
void keep_played_move() {
  trim_undo_stack();
  regenerate_root_list();
}

}  // namespace

void handle_go(std::string_view line) {
  // Step 1. Every go starts from nothing.
  max_depth_setting = clamp_depth(get_option_int("MaxDepth"));
  clear_search_moves();
  time_mode = 0;
  search_control.pondering = 0;
  search_control.ponder_limit_ms = 0;
  search_control.fixed_movetime = 0;
  search_control.infinite_search = 0;
  search_control.stop_received = 0;
  search_control.time_budget_ms = 0;

  // Step 2. The parameters.
  const std::vector<std::string_view> tokens = split_at_blanks(line);
  if (tokens.size() < 2) {
    send_unknown_go("");
    return;
  }
  go_parameters p;
  if (!parse_go_tokens(tokens, p)) return;

  // Step 3. The limits.
  depth_limit_given = p.depth >= 0 || p.mate >= 0;
  if (p.depth >= 0)
    depth_limit = clamp_depth(p.depth);
  else if (p.mate >= 0)
    depth_limit = clamp_depth(2 * p.mate - 1);
  else
    depth_limit = max_depth_setting;
  allocate_time(p);
  if (p.mate > 0 || p.infinite) search_control.infinite_search = 1;
  if (p.ponder) {
    move_time_ms += move_time_ms / 4;
    search_control.ponder_limit_ms = move_time_ms;
  }

  // Step 4. The search and the reply.
  search_running = 1;
  if (p.depth == 0) {
    answer_depth_zero();
    return;
  }
  think(1);
  search_running = 0;
  send_bestmove();
}

void send_bestmove() {
  std::int64_t elapsed = now_ms() - start_ms;
  // A move found early still takes most of its time, so the clock use stays even; a GUI that
  // said "stop" wants the move now.
  if (!search_control.infinite_search && !search_control.pondering &&
      !search_control.stop_received) {
    const std::int64_t left = move_time_ms - elapsed;
    if (!search_control.bench_mode && left > PACING_THRESHOLD_MS) elapsed += pace_reply(left * 90 / 100);
  }
  send_line("info nodes %" PRIu64 " time %" PRId64, node_count_total, elapsed);

  const packed_move best = pv_table[0][0];
  if (best == 0) {
    send_line("bestmove 0000");
    return;
  }
  if (!play_move(best)) {
    send_line("bestmove 0000");
    regenerate_root_list();
    return;
  }
  char best_text[8];
  std::strcpy(best_text, move_to_text(best));

  if (search_control.ponder_enabled && search_control.pondering) {
    // The ponder search was not confirmed: the board goes back to before the guessed move.
    send_line("bestmove %s", best_text);
    take_back();
    regenerate_root_list();
    if (game_ply > 0) {
      take_back();
      regenerate_root_list();
    }
  } else if (search_control.infinite_search && search_control.stop_received) {
    send_line("bestmove %s", best_text);
    take_back();
    regenerate_root_list();
  } else if (search_control.ponder_enabled && search_control.ponder_move != 0) {
    send_line("bestmove %s ponder %s", best_text, move_to_text(search_control.ponder_move));
    keep_played_move();
  } else {
    send_line("bestmove %s", best_text);
    keep_played_move();
  }
}
