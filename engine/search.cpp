#include "search.h"

std::int32_t seldepth = 0;
packed_move killer_first[MAX_PLY];
packed_move killer_second[MAX_PLY];
packed_move mate_killer[MAX_PLY];
