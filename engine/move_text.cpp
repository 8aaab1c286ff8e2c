/*
 * Converts between coordinate texts and packed moves through one square numbering, a8 as 0 to h1
 * as 63; reading a text searches the root move list, which must already hold the position's moves.
 */
#include "move_text.h"

#include "board.h"

namespace {

char move_text_buffer[8];

bool is_file(char c) { return c >= 'a' && c <= 'h'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A digit 0 or 9 gives a square outside 0..63 that no move has.
int square_of(char file, char rank) { return (file - 'a') + 8 * (8 - (rank - '0')); }

// The generator stores the four promotions of one move as knight, bishop, rook, queen.
int promotion_offset(char letter) {
  switch (letter) {
    case 'n': case 'N': return 0;
    case 'b': case 'B': return 1;
    case 'r': case 'R': return 2;
    default: return 3;
  }
}

}  // namespace

int parse_move_text(const char* text) {
  // The tests stop at the terminating zero, so a short text is not read past its end.
  if (!is_file(text[0]) || !is_digit(text[1]) || !is_file(text[2]) || !is_digit(text[3])) return -1;
  const int from = square_of(text[0], text[1]);
  const int to = square_of(text[2], text[3]);
  for (int i = 0; i < move_list_start[1]; ++i) {
    packed_move m = move_list[i].move;
    if (move_from(m) != from || move_to(m) != to) continue;
    // The match is the knight entry, first of four neighbours, so the list must still be in
    // generated order; "e7e8q" gives i + 3, as does a missing letter.
    if (move_flags(m) & FLAG_PROMOTION) return i + promotion_offset(text[4]);
    return i;
  }
  return -1;
}

const char* move_to_text(packed_move move) {
  const int from = move_from(move);
  const int to = move_to(move);
  char* out = move_text_buffer;
  *out++ = static_cast<char>('a' + from % 8);
  *out++ = static_cast<char>('0' + 8 - from / 8);
  *out++ = static_cast<char>('a' + to % 8);
  *out++ = static_cast<char>('0' + 8 - to / 8);
  if (move_flags(move) & FLAG_PROMOTION) {
    // Indexed by piece code, knight 1 to rook 3; the queen, 4, takes the fallback below.
    constexpr char letters[] = {'q', 'n', 'b', 'r'};
    const int promotion = move_promotion(move);
    *out++ = promotion >= 1 && promotion <= 3 ? letters[promotion] : 'q';
  }
  *out = '\0';
  return move_text_buffer;
}
