// Moves as the driver passes them around: the move record, the texts written for the host, the
// reading of host and window move texts, the detection of the move between two positions and the
// making of a move. None of these tests the rules of chess; that is the rules unit's business.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "var/positions.h"

// Each part is a board letter and a square name, e.g. "Pe2", or empty.
struct TBoardMove {
  std::string From;   // the moving piece and the square it leaves; for castling the king
  std::string To;     // the piece on the target square after the move (a promotion shows the new piece)
  std::string Extra;  // the captured piece and its square (en passant: the pawn taken); else empty
  bool operator==(const TBoardMove&) const = default;
};

// One entry of the worker's game history.
struct Thist {
  TBoardMove Move;       // the move that led here; empty for the first entry
  std::string PosItem;   // the position item of the position
  TClockTime WhiteTime;
  TClockTime BlackTime;
  std::uint8_t TimeValid = 0;
};

void ClearMove(TBoardMove& move);
bool IsWhiteMove(const TBoardMove& move);
std::string FormatMove(const TBoardMove& move);
std::string FormatTakeback(const TBoardMove& move);
// host_kind is the current HostKind: kind 0 may write promotions as d, t, l, s.
bool ParseMove(std::string_view text, const TBoardPos& pos, TBoardMove& move, std::int32_t host_kind);
// host_kind is the current HostKind: kind 2 also wants the mover to be the side to move.
bool DetectMove(const TBoardPos& before, const TBoardPos& after, TBoardMove& move,
                std::int32_t host_kind);
void ApplyMove(const TBoardMove& move, TBoardPos& pos);
// "a8" for 1 ... "h1" for 64; empty for any other number.
std::string SquareToName(int square);
// 1..64 for a name of a file 'a'..'h' and a rank '1'..'8'; 0 for anything else.
int NameToSquare(std::string_view name);
void ClearHistEntry(Thist& entry);
