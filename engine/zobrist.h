// The Zobrist key tables from which every position key is built, drawn anew for every position.
#pragma once

#include <cstdint>

extern std::uint64_t piece_keys[12][64];  // [colour * 6 + piece][board square]
extern std::uint64_t side_key;            // present when Black is to move
extern std::uint64_t ep_keys[64];         // by the en-passant target square
extern std::uint64_t castle_keys[16];     // by the whole castling-rights value

void init_hash_keys();
