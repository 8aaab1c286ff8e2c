#include "search.h"

std::int32_t seldepth = 0;
