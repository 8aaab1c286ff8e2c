/*
 * Reads text commands a line at a time and acts on them through one dispatcher. command_loop calls
 * handle_command for as long as the process lives; during a search, check_time and
 * wait_for_commands reach the same handle_command through poll_input, so a command can be handled
 * from inside a running search. Such commands steer the search through flags in search_control,
 * while search_running holds back those that would change the position under it.
 */
#include "uci.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "board.h"
#include "fen.h"
#include "go.h"
#include "handicap.h"
#include "move_text.h"
#include "movegen.h"
#include "options.h"
#include "platform.h"
#include "think.h"
#include "tt.h"

search_control_record search_control{};
std::uint8_t search_running = 0;
search_moves_list search_moves{};
const char* engine_name = "";

namespace {

constexpr const char* help_lines[] = {
    "type uci to see the engine informations and options it supports.",
    "Option Decent: The engine when ahead will play a suboptimal move so that the opponent can "
    "equalize. However if behind, it will try to find the best move. The engine will not attempt "
    "to win the game but to draw or lose it.",
    "Option Sinful: The engine will play blunder, bad and dubious moves most of the time "
    "especially in a bad position. There are times that it will play the best move. The engine "
    "will attempt to win the game.",
    "Option PSTWeight: PST stands for Piece Square Table. The piece values are not included. The "
    "bonus/penalty depends on the square and piece type locations.",
    "Option RepeatScore: If there is repetition seen, the engine will return this value.",
};

bool starts_with(std::string_view line, std::string_view prefix) {
  return line.substr(0, prefix.size()) == prefix;
}

// Clearing pondering makes the clock limits count again, unless the search is infinite. With a
// ponder limit of 4000 ms, a hit after 5000 ms stops the search at once; a hit after 3000 ms lets
// it go on as a timed one.
void handle_ponderhit() {
  search_control.pondering = 0;
  if (!search_running) return;
  search_control.ponderhit_ms = now_ms() - start_ms;
  if (search_control.ponderhit_ms >= search_control.ponder_limit_ms) search_control.stop_received = 1;
}

void handle_uci() {
  send_line("id name %s", engine_name);
  send_line("id author Vorblit developers");
  print_options();
  searches_since_book = 0;
  send_line("uciok");
}

void handle_ucinewgame() {
  tt_age = 0;
  reset_handicap_counters();
  // A running search still uses the game stack and the table, so only an idle engine resets them.
  if (search_running) return;
  game_ply = 0;
  searches_since_book = 0;
  tt_clear();
}

// "setoption name N value V": the name ends at the blank before "value ".
void handle_setoption(std::string_view line) {
  std::size_t name_at = line.find("name ");
  std::size_t value_at = line.find("value ");
  if (name_at == std::string_view::npos || value_at == std::string_view::npos) return;
  name_at += 5;
  if (value_at < name_at) return;
  // For "setoption name Hash value 64", name_at is 15 and value_at 20, so the name is the 20 - 1 -
  // 15 = 4 characters "Hash". An empty name has value_at == name_at, where the subtraction would
  // wrap below zero.
  std::string_view name = line.substr(name_at, value_at == name_at ? 0 : value_at - 1 - name_at);
  apply_option(name, line.substr(value_at + 6));
}

// A move token is four characters, or five when a promotion letter follows.
void play_move_list(std::string_view moves) {
  std::size_t i = 0;
  while (i < moves.size()) {
    if (moves[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t length = 4;
    if (i + 4 < moves.size() && moves[i + 4] != ' ') length = 5;
    char token[6] = {};
    // The last token may be cut short; the zero-filled array keeps it terminated.
    std::memcpy(token, moves.data() + i, std::min(length, moves.size() - i));
    int index = parse_move_text(token);
    // The first token that is unknown or illegal ends the list; the moves before it stay played.
    if (index < 0 || !play_move(move_list[index].move)) return;
    trim_undo_stack();
    search_ply = 0;
    // The next token is looked up in move_list, so the list must belong to the position just
    // reached.
    generate_all_moves();
    i += length;
  }
}

void handle_position(std::string_view line) {
  std::string text = start_fen;
  if (std::size_t fen_at = line.find("fen "); fen_at != std::string_view::npos)
    text = line.substr(fen_at + 4, 127);
  set_position(text.c_str());
  search_ply = 0;
  generate_all_moves();
  std::size_t moves_at = line.find("moves ");
  if (moves_at != std::string_view::npos) play_move_list(line.substr(moves_at + 6));
}

void dispatch(std::string_view line) {
  if (starts_with(line, "debug ")) {
    // Recognised, and nothing to do.
  } else if (starts_with(line, "go ")) {
    if (!search_running) handle_go(line);
  } else if (line == "isready") {
    tt_age = 0;
    send_line("readyok");
  } else if (line == "ponderhit") {
    handle_ponderhit();
  } else if (starts_with(line, "position ")) {
    if (!search_running) handle_position(line);
  } else if (line == "quit") {
    exit_engine(0);
  } else if (starts_with(line, "setoption ")) {
    if (!search_running) handle_setoption(line);
  } else if (line == "stop") {
    search_control.stop_received = 1;
  } else if (line == "uci") {
    handle_uci();
  } else if (line == "ucinewgame") {
    handle_ucinewgame();
  } else if (line == "help") {
    for (const char* text : help_lines) send_line("%s", text);
  }
}

}  // namespace

void command_loop() {
  search_running = 0;
  clear_search_flags();
  for (;;) handle_command();
}

void handle_command() {
  char line[LINE_BUFFER_SIZE];
  // End of input ends the process, even when poll_input got here in mid-search.
  if (!read_line(line, sizeof line)) exit_engine(0);
  clear_search_moves();
  dispatch(line);
}

// Returns 0 when there is no more input. The line end must go, because dispatch compares words
// such as "stop" with the whole line.
int read_line(char* buffer, int size) {
  if (!read_input(buffer, size)) return 0;
  if (char* newline = std::strchr(buffer, '\n')) {
    // GUIs on Windows end their lines with CR LF.
    if (newline > buffer && newline[-1] == '\r') --newline;
    *newline = '\0';
  }
  return 1;
}

// Lines of up to 4095 characters are formatted on the stack, so that the reports of a running
// search allocate nothing; a longer line (an echoed go token or option value) goes to the heap.
void send_line(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The first vsnprintf uses up args, so a second pass needs its own copy.
  va_list again;
  va_copy(again, args);
  char buffer[4096];
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (length < 0) {
    va_end(again);
    return;
  }
  // The newline takes the place of the terminating zero.
  if (static_cast<std::size_t>(length) < sizeof buffer) {
    va_end(again);
    buffer[length] = '\n';
    write_output(buffer, static_cast<std::size_t>(length) + 1);
    return;
  }
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  // vsnprintf put its terminating zero in this last place.
  text.back() = '\n';
  write_output(text.data(), text.size());
}

// Reading ends at "stop": a "position" or "go" queued behind it would be dropped while
// search_running is set, so it stays in the input for later.
void poll_input() {
  while (!search_control.stop_received && input_available()) handle_command();
}

void print_banner() {
  // The "uci" reply sends this name, so the banner must come first.
  engine_name = "Vorblit 2000";
  send_line("info string %s 64bit", engine_name);
  send_line("info string compiled: 2022-10-20");
  send_line("info string type help for some option descriptions");
}

void clear_search_flags() {
  search_control.infinite_search = 0;
  search_control.time_budget_ms = 0;
  search_control.stop_received = 0;
}

void clear_search_moves() { search_moves = search_moves_list{}; }

void send_currmove(packed_move move, int index) {
  // Reported only with a budget of two minutes or more; index counts from 0, the output from 1.
  if (search_control.time_budget_ms > 119999)
    send_line("info currmove %s currmovenumber %d", move_to_text(move), index + 1);
}

void exit_engine(int code) {
  tt_free();
  std::exit(code);
}
