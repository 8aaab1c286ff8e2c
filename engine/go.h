// The go command: its parsing, the time allocation, and the best-move reply after the search.
#pragma once

#include <cstdint>
#include <string_view>

// The limits of the current go command, read by think.
extern std::int64_t move_time_ms;  // allotted to this move
extern std::int32_t depth_limit;   // the last iteration allowed
extern std::uint8_t depth_limit_given;  // by the go line's depth or mate, not by MaxDepth
// 0 plain clock, 1 moves to go given, 2 movestogo 0 with a clock, 3 movetime.
extern std::int32_t time_mode;

void handle_go(std::string_view line);
void send_bestmove();
