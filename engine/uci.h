// The command loop, the dispatcher with its replies, and the record through which the
// dispatcher, the go command, the search and the time check share limits and flags.
#pragma once

#include <cstdint>

#include "types.h"

struct search_control_record {
  packed_move ponder_move;
  std::int64_t ponder_limit_ms;
  std::int64_t ponderhit_ms;
  std::int64_t iteration_ms;
  std::int64_t time_budget_ms;
  std::int32_t last_score;
  std::uint8_t pondering;
  std::uint8_t poll_enabled;
  std::uint8_t bench_mode;
  std::uint8_t fixed_movetime;
  std::uint8_t infinite_search;
  std::uint8_t abort_search;
  std::uint8_t mate_in_one;
  std::uint8_t ponder_enabled;
  std::uint8_t stop_received;
};

extern search_control_record search_control;
extern std::uint8_t search_running;

constexpr int SEARCH_MOVES_CAPACITY = 301;
struct search_moves_list {
  std::int32_t count;
  packed_move moves[SEARCH_MOVES_CAPACITY];
};
extern search_moves_list search_moves;

extern const char* engine_name;

constexpr int LINE_BUFFER_SIZE = 65536;

[[noreturn]] void command_loop();
void handle_command();
int read_line(char* buffer, int size);
void send_line(const char* format, ...) __attribute__((format(printf, 1, 2)));
void poll_input();
void print_banner();
void clear_search_flags();
void clear_search_moves();
void send_currmove(packed_move move, int index);

// Ends the process; the transposition table is released first.
[[noreturn]] void exit_engine(int code);
