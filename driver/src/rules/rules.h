// The chess rules as far as the driver needs them: the legal moves of the side to move, check,
// mate and stalemate, the acceptance of a set-up board and two tests on the kings' squares.
//
// The generator works on a 10x12 mailbox, indexed 1 to 120 (index 0 unused); the squares occupy
// 22-29 (a8-h8) down to 92-99 (a1-h1). The mailbox, the results and the generator's working
// state are shared by the whole unit: InitMailbox and GenerateLegalMoves run on the worker
// thread only. IsLegalSetup, KingsAdjacent, KingsSide, SquareToMailbox and NameToMailbox keep no
// state and may run on any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "var/positions.h"

inline constexpr int MailboxSize = 120;
inline constexpr int RuleMoveCapacity = 300;

// Squares 1..64 as in the board texts; Extra is 0 for a quiet move and for castling.
struct TRuleMove {
  std::uint8_t From = 0;
  std::uint8_t To = 0;
  std::uint8_t Extra = 0;
};

extern std::uint8_t MailSquare[MailboxSize + 1];  // square 1..64 of an on-board index, else 0
extern char MailPiece[MailboxSize + 1];           // board letter, a blank when empty
extern std::uint8_t MailWhite[MailboxSize + 1];
extern std::uint8_t MailBlack[MailboxSize + 1];

// Results of the last generation, entries 1..RuleMoveCount (index 0 unused).
extern TRuleMove RuleMoves[RuleMoveCapacity + 1];
// Number of entries; -1 checkmated, -2 stalemated.
extern std::int32_t RuleMoveCount;
extern std::uint8_t RuleInCheck;
// Square of the side to move's king when in check, mated or stalemated; 0 otherwise.
extern std::int32_t RuleCheckSquare;
// The board after each listed move, filled only when asked for.
extern std::array<std::string, RuleMoveCapacity + 1>& RuleBoards;

void InitMailbox();
// piece: a board letter to list only that piece's moves, or a blank for all pieces; with a
// letter, excluded_from and required_to are square names (or empty) that filter the list.
void GenerateLegalMoves(const TBoardPos& pos, char piece = ' ', std::string_view excluded_from = {},
                        std::string_view required_to = {}, bool store_boards = false);
bool AttackedByWhite(int index);
bool AttackedByBlack(int index);
bool IsLegalSetup(std::string_view board);
bool KingsAdjacent(int index_a, int index_b);
char KingsSide(int white_king_index, int black_king_index);
int SquareToMailbox(int square);
int NameToMailbox(std::string_view name);
