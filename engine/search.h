// Alpha-beta search and quiescence.
#pragma once

#include <cstdint>

#include "types.h"

extern std::int32_t seldepth;

// One move per search ply, 0 for none; the move ordering reads them when it scores quiet moves.
extern packed_move killer_first[MAX_PLY];
extern packed_move killer_second[MAX_PLY];
extern packed_move mate_killer[MAX_PLY];
