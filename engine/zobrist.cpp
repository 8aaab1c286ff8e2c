#include "zobrist.h"

#include "random.h"

std::uint64_t piece_keys[12][64];
std::uint64_t side_key;
std::uint64_t ep_keys[64];
std::uint64_t castle_keys[16];

namespace {

// Five 15-bit draws; the fifth contributes only its low four bits.
std::uint64_t draw_key() {
  std::uint64_t key = 0;
  for (int shift = 0; shift <= 60; shift += 15)
    key ^= static_cast<std::uint64_t>(engine_rand()) << shift;
  return key;
}

}  // namespace

void init_hash_keys() {
  for (auto& kind : piece_keys)
    for (auto& key : kind) key = draw_key();
  side_key = draw_key();
  for (auto& key : ep_keys) key = draw_key();
  for (auto& key : castle_keys) key = draw_key();
}
