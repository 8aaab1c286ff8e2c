// An opening and an endgame score packed into one 32-bit value, so that a term is summed with
// single additions and the two halves are read only when the term is finished.
#pragma once

#include <cstdint>

// The value is opening × 65536 + endgame, a negative endgame half borrowing from the opening
// half. The arithmetic runs on the unsigned representation, where wrap-around is defined; the
// halves are converted back to signed numbers when they are read.
struct phase_score {
  std::uint32_t packed = 0;

  friend constexpr bool operator==(phase_score, phase_score) = default;
};

constexpr phase_score pack_phase_score(int opening, int endgame) {
  return {static_cast<std::uint32_t>(opening) * 65536u + static_cast<std::uint32_t>(endgame)};
}

constexpr int phase_score_opening(phase_score s) {
  return static_cast<std::int32_t>(s.packed + 32768u) >> 16;
}

constexpr int phase_score_endgame(phase_score s) {
  return static_cast<std::int16_t>(s.packed & 0xffffu);
}

constexpr phase_score operator+(phase_score a, phase_score b) { return {a.packed + b.packed}; }
constexpr phase_score operator-(phase_score a, phase_score b) { return {a.packed - b.packed}; }
constexpr phase_score operator-(phase_score a) { return {0u - a.packed}; }
constexpr phase_score operator*(phase_score a, int n) {
  return {a.packed * static_cast<std::uint32_t>(n)};
}
constexpr phase_score& operator+=(phase_score& a, phase_score b) { return a = a + b; }
constexpr phase_score& operator-=(phase_score& a, phase_score b) { return a = a - b; }

// Blends the halves by a material phase of 0 (pure endgame) to 64 (pure opening).
// opening x phase + endgame x (64 - phase), with one multiplication.
constexpr int interpolate_phase(phase_score s, int phase) {
  const int endgame = phase_score_endgame(s);
  return ((phase_score_opening(s) - endgame) * phase + endgame * 64) / 64;
}
