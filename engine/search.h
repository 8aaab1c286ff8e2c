// Alpha-beta search and quiescence.
#pragma once

#include <cstdint>

extern std::int32_t seldepth;
