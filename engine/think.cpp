#include "think.h"

std::int64_t start_ms = 0;
std::int64_t hard_limit_ms = 0;
std::int32_t searches_since_book = 0;
std::int32_t engine_color = 0;
