// Iterative deepening and the time control.
#pragma once

#include <cstdint>

extern std::int64_t start_ms;
extern std::int64_t hard_limit_ms;
extern std::int32_t searches_since_book;
extern std::int32_t engine_color;  // the colour the engine plays in the current search
