// The functions that the engine compiles in two variants (COUNTING_VARIANTS in
// engine/bitboard.h), by symbol name, and the endings that name the variants.
#pragma once

#include <string>
#include <vector>

// evaluate() and compute_pawn_entry(pawn_entry&).
inline const std::vector<std::string> counting_functions = {"_Z8evaluatev", "_Z18compute_pawn_entryR10pawn_entry"};
// For processors with the popcnt instruction.
inline const std::string popcnt_variant = ".popcnt";
// For the build's target, the baseline.
inline const std::string portable_variant = ".default";
