#include "eval_cache.h"

#include <cstdint>
#include <cstring>

#include "board.h"
#include "eval.h"
#include "options.h"
#include "platform.h"
#include "think.h"
#include "zobrist.h"

namespace {

// The placement as seven sets: kings are the men that are in no other set. One cache line each.
struct alignas(64) eval_cache_entry {
  Bitboard men[2];
  Bitboard pawns, knights, bishops, rooks, queens;
  std::int32_t score;
  std::uint16_t generation;  // 0: never written
  std::uint16_t side;
};

// 32768 entries of 64 bytes, in one huge page where the system grants it, so that a probe
// seldom waits for an address translation.
constexpr int EVAL_CACHE_BITS = 15;
constexpr int EVAL_CACHE_ENTRIES = 1 << EVAL_CACHE_BITS;
eval_cache_entry* const eval_cache = static_cast<eval_cache_entry*>(
    allocate_table_or_exit(sizeof(eval_cache_entry) << EVAL_CACHE_BITS));
std::uint16_t cache_generation = 1;

// What the evaluation reads besides the position, as the entries were computed under.
struct eval_inputs {
  std::int32_t weights[12];
  std::int32_t engine_colour;
};
eval_inputs cached_inputs{};

eval_inputs current_inputs() {
  const settings_record& w = engine_settings;
  return {{w.pawn_structure_pct, w.pst_pct, w.material_pct, w.own_material_pct,
           w.opp_material_pct, w.mobility_pct, w.threat_pct, w.king_attack_pct,
           w.own_king_attack_pct, w.opp_king_attack_pct, w.passed_pawn_pct, w.king_shelter_pct},
          engine_color};
}

// The record has no padding: its bytes compare at once.
bool same_inputs(const eval_inputs& a, const eval_inputs& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

Bitboard both(int type) { return piece_bitboards[type] | piece_bitboards[7 + type]; }

bool holds_current_position(const eval_cache_entry& e) {
  return e.generation == cache_generation && e.side == side_to_move &&
         e.men[WHITE] == occupancy[WHITE] && e.men[BLACK] == occupancy[BLACK] &&
         e.pawns == both(PAWN) && e.knights == both(KNIGHT) && e.bishops == both(BISHOP) &&
         e.rooks == both(ROOK) && e.queens == both(QUEEN);
}

// The position key without the castling rights and the en-passant square, which the evaluation
// does not read: a move's child can then be found from the move alone, before it is played.
std::uint64_t placement_key() {
  const std::uint64_t ep = ep_square == -1 ? 0 : ep_keys[ep_square];
  return position_key ^ castle_keys[castle_rights] ^ ep;
}

eval_cache_entry& entry_of(std::uint64_t key) {
  return eval_cache[key & (EVAL_CACHE_ENTRIES - 1)];
}

eval_cache_entry& entry_of_current_position() { return entry_of(placement_key()); }

// Forgets every entry.
void clear_eval_cache() {
  // Generations wrap after 65535 clears; only then are the entries zeroed.
  if (++cache_generation == 0) {
    for (int i = 0; i < EVAL_CACHE_ENTRIES; ++i) eval_cache[i] = {};
    cache_generation = 1;
  }
}

}  // namespace

// Castling, promotions and en-passant captures change more than the two squares: their guess
// names another entry, and the probe then waits as it would without a prefetch.
void prefetch_eval_cache(packed_move move) {
  const int from = move_from(move);
  const int to = move_to(move);
  const int mover = side_to_move * 6 + square_piece[from];
  std::uint64_t key = placement_key() ^ side_key ^ piece_keys[mover][from] ^ piece_keys[mover][to];
  if (const int captured = square_piece[to]; captured != EMPTY)
    key ^= piece_keys[other_side * 6 + captured][to];
  __builtin_prefetch(&entry_of(key));
}

int cached_evaluate() {
  const eval_inputs inputs = current_inputs();
  if (!same_inputs(inputs, cached_inputs)) {
    cached_inputs = inputs;
    clear_eval_cache();
  }
  eval_cache_entry& e = entry_of_current_position();
  if (holds_current_position(e)) return e.score;
  const int score = evaluate();
  e = {{occupancy[WHITE], occupancy[BLACK]}, both(PAWN), both(KNIGHT), both(BISHOP), both(ROOK),
       both(QUEEN), score, cache_generation, static_cast<std::uint16_t>(side_to_move)};
  return score;
}
