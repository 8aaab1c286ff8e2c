// Positions and their text forms: the 64-character board text, the run-length board text, FEN,
// the position item of the host-event ring and the game history, and the clock text.
// Every routine here is a pure conversion of its arguments: no state, no lock, no error.
//
// Squares are numbered 1 to 64 in reading order from White's side (a8 = 1, h8 = 8, a1 = 57,
// h1 = 64); square n is character n - 1 of a 64-character board text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A default-constructed position is the empty position.
struct TBoardPos {
  std::string Board = std::string(64, '.');  // always 64 characters, a8..h8, ..., a1..h1
  std::uint8_t WhiteOO = 0;
  std::uint8_t WhiteOOO = 0;
  std::uint8_t BlackOO = 0;
  std::uint8_t BlackOOO = 0;
  std::string EpSquare;  // "e3" after White's e2-e4; empty when there is none
  std::int32_t HalfMoves = 0;
  std::int32_t MoveNumber = 1;
  char Side = 'w';
};

// Hours, minutes, seconds; a value read from a text keeps only its low 8 bits.
struct TClockTime {
  std::uint8_t Hours = 0;
  std::uint8_t Minutes = 0;
  std::uint8_t Seconds = 0;
  bool operator==(const TClockTime&) const = default;
};

inline constexpr std::string_view StartBoardText = "rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR";

// Square of file 1..8 (a..h) and rank 1..8.
constexpr int SquareOf(int file, int rank) { return (8 - rank) * 8 + file; }

std::string ParseBoardText(std::string_view text);
std::string FormatBoardText(const TBoardPos& pos);
std::string FormatBoardText(std::string_view board);  // the same for a bare 64-character board
std::string BoardToText(const std::string& board);
TBoardPos EmptyPos();
TBoardPos ParsePos(std::string_view text);
TBoardPos ParseFenText(std::string_view text);
std::string FormatFenText(const TBoardPos& pos);
std::string FormatPosItem(const TBoardPos& pos);
TBoardPos ParsePosItem(std::string_view text);
TClockTime ParseClock(std::string_view text);
std::string FormatClock(const TClockTime& time);
// The letter on the square of file 'a'..'h' and rank 1..8, a blank for an empty square.
char PieceAt(const TBoardPos& pos, char file, int rank);
bool SameBoard(const TBoardPos& a, const TBoardPos& b);
bool SameBoardAndSide(const TBoardPos& a, const TBoardPos& b);
bool SamePosition(const TBoardPos& a, const TBoardPos& b);
bool BoardEqualsText(std::string_view text, const TBoardPos& pos);
bool BoardEqualsTextTurned(std::string_view text, const TBoardPos& pos);

// The rule behind UpdateSetupAvailable: set-up mode may be requested from the board when the host
// is of kind 0 or has registered all three set-up callbacks.
bool SetupAvailableFor(std::int32_t host_kind, bool start_setup_registered,
                       bool stop_setup_wtm_registered, bool stop_setup_btm_registered);
