#include "fen.h"

#include <cstring>

#include "bitboard.h"
#include "board.h"
#include "uci.h"
#include "zobrist.h"

namespace {

constexpr const char* piece_names[6] = {"pawn", "knight", "bishop", "rook", "queen", "king"};
constexpr const char* colour_names[2] = {"white", "dark"};

bool piece_of_letter(char c, int& piece, int& colour) {
  for (int p = 0; p < 6; ++p) {
    if (c == piece_letters[p]) {
      piece = p, colour = WHITE;
      return true;
    }
    if (c == piece_letters[p] + ('a' - 'A')) {
      piece = p, colour = BLACK;
      return true;
    }
  }
  return false;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool stands(int square, int piece, int colour) {
  return square_piece[square] == piece && square_color[square] == colour;
}

// What the placement field held beyond the counts the position can take.
struct placement_faults {
  int kings[2] = {0, 0};
  bool too_many_squares = false;
  int crowded_colour = -1;  // a colour with more than a piece list's worth of one type
  int crowded_piece = -1;
};

// Step 2: places the pieces and returns the index of the character that ended the field.
int read_placement(const char* text, placement_faults& faults) {
  int square = 0;
  int i = 0;
  for (;; ++i) {
    const char c = text[i];
    if (c == '/') continue;
    if (c >= '1' && c <= '8') {
      square += c - '0';
      if (square > 64) faults.too_many_squares = true, square = 65;
      continue;
    }
    int piece, colour;
    if (!piece_of_letter(c, piece, colour)) return i;
    if (square >= 64) {
      faults.too_many_squares = true;
      continue;
    }
    if (piece == KING) ++faults.kings[colour];
    if (piece_list_count[colour][piece] == PIECE_LIST_CAPACITY) {
      if (faults.crowded_colour < 0) faults.crowded_colour = colour, faults.crowded_piece = piece;
      ++square;
      continue;
    }
    // The count doubles as the guard against overfull lists until step 7 rebuilds them.
    ++piece_list_count[colour][piece];
    square_piece[square] = piece;
    square_color[square] = colour;
    piece_bitboards[colour * 7 + piece] |= square_mask(square);
    position_key ^= piece_keys[colour * 6 + piece][square];
    if (piece == KING)
      king_square[colour] = square;
    else
      gain_material(colour, piece);
    ++square;
  }
}

// Step 4: a right counts only when its king and rook stand at home.
void take_castle_letter(char c) {
  if (c == 'K' && stands(60, KING, WHITE) && stands(63, ROOK, WHITE)) castle_rights |= 1;
  if (c == 'Q' && stands(60, KING, WHITE) && stands(56, ROOK, WHITE)) castle_rights |= 2;
  if (c == 'k' && stands(4, KING, BLACK) && stands(7, ROOK, BLACK)) castle_rights |= 4;
  if (c == 'q' && stands(4, KING, BLACK) && stands(0, ROOK, BLACK)) castle_rights |= 8;
}

bool is_castle_letter(char c) { return c && std::strchr("KQkq-", c); }
bool is_ep_letter(char c) { return (c >= 'a' && c <= 'h') || (c >= '1' && c <= '8') || c == '-'; }

// A square where an en-passant capture can happen: behind an enemy pawn that has just made its
// double step. Whether a pawn stands ready to capture is not asked.
bool ep_square_possible(int square) {
  if (side_to_move == WHITE)
    return square >= 16 && square < 24 && square_piece[square] == EMPTY && stands(square + 8, PAWN, BLACK);
  if (side_to_move == BLACK)
    return square >= 40 && square < 48 && square_piece[square] == EMPTY && stands(square - 8, PAWN, WHITE);
  return false;
}

// Step 6: one or two digits count only when white space follows; a third digit ends the clock.
int read_half_move_clock(const char* c) {
  if (!is_digit(c[0])) return 0;
  if (is_space(c[1])) return c[0] - '0';
  if (!is_digit(c[1])) return 0;
  const int two = 10 * (c[0] - '0') + (c[1] - '0');
  if (is_space(c[2])) return two;
  if (!is_digit(c[2])) return 0;
  return 10 * two + (c[2] - '0');
}

// Step 7: the piece lists in square order, and the occupancy.
void build_piece_lists() {
  std::memset(piece_list_count, 0, sizeof piece_list_count);
  std::memset(occupancy, 0, sizeof occupancy);
  for (int s = 0; s < 64; ++s) {
    if (square_piece[s] == EMPTY) continue;
    const int colour = square_color[s];
    piece_list_index[s] = piece_list_count[colour][square_piece[s]];
    piece_list[colour][square_piece[s]][piece_list_count[colour][square_piece[s]]++] = s;
    occupancy[colour] |= square_mask(s);
    occupancy[2] |= square_mask(s);
  }
}

// No side has more men than it starts with; so a piece list of sixteen also takes every pawn
// that promotes to its type.
constexpr int MEN_PER_SIDE = 16;

int colour_with_too_many_men() {
  for (int colour = WHITE; colour <= BLACK; ++colour) {
    int men = 0;
    for (int piece = PAWN; piece <= KING; ++piece) men += piece_list_count[colour][piece];
    if (men > MEN_PER_SIDE) return colour;
  }
  return -1;
}

// Step 8: the king checks in their fixed order, then the texts the position cannot hold.
// Writes the error line and returns true when there is one.
bool report_fen_error(const placement_faults& faults) {
  if (faults.kings[WHITE] > 1)
    send_line("info string fen error too many white king");
  else if (faults.kings[WHITE] == 0)
    send_line("info string fen error there's no white king");
  else if (faults.kings[BLACK] > 1)
    send_line("info string fen error too many dark king");
  else if (faults.kings[BLACK] == 0)
    send_line("info string fen error there's no dark king");
  else if (faults.too_many_squares)
    send_line("info string fen error too many squares");
  else if (faults.crowded_colour >= 0)
    send_line("info string fen error too many %s %s", colour_names[faults.crowded_colour],
              piece_names[faults.crowded_piece]);
  else if (int colour = colour_with_too_many_men(); colour >= 0)
    send_line("info string fen error too many %s men", colour_names[colour]);
  else if (side_to_move != WHITE && side_to_move != BLACK)
    send_line("info string fen error there's no side to move");
  else
    return false;
  return true;
}

}  // namespace

void set_board_from_fen(const char* text) {
  // Step 1. An empty board.
  clear_search_moves();
  std::memset(piece_bitboards, 0, sizeof piece_bitboards);
  std::memset(piece_list_count, 0, sizeof piece_list_count);
  position_key = 0;
  for (int s = 0; s < 64; ++s) square_piece[s] = EMPTY, square_color[s] = NO_COLOR;
  castle_rights = 0;
  ep_square = -1;
  fifty_counter = 0;

  // Step 2. Placement. Every later field starts one character after the one that ended the
  // field before it, and nothing is read past the end of the text.
  placement_faults faults;
  int i = read_placement(text, faults);

  // Step 3. Side to move.
  side_to_move = other_side = -1;
  if (text[i]) {
    ++i;
    for (; text[i] == 'w' || text[i] == 'b'; ++i) {
      side_to_move = text[i] == 'w' ? WHITE : BLACK;
      other_side = 1 - side_to_move;
    }
  }
  if (side_to_move == BLACK) position_key ^= side_key;

  // Step 4. Castling rights.
  if (text[i]) {
    ++i;
    for (; is_castle_letter(text[i]); ++i) take_castle_letter(text[i]);
  }
  position_key ^= castle_keys[castle_rights];

  // Step 5. En-passant square: the file letter gives the file, each rank digit adds its rows.
  if (text[i]) {
    ++i;
    int square = -1;
    for (; is_ep_letter(text[i]); ++i) {
      const char c = text[i];
      if (c >= 'a' && c <= 'h') square = c - 'a';
      if (c >= '1' && c <= '7' && square < 64) square += 8 * (8 - (c - '0'));
    }
    if (square >= 0 && square < 64 && ep_square_possible(square)) ep_square = square;
  }
  if (ep_square != -1) position_key ^= ep_keys[ep_square];

  // Step 6. Half-move clock; the full-move number is not read.
  if (text[i]) fifty_counter = read_half_move_clock(text + i + 1);

  build_piece_lists();

  if (report_fen_error(faults)) {
    send_line("info string reset to orig board position");
    set_position(start_fen);
  }
}

void position_to_text(char* buffer) {
  char* out = buffer;
  for (int row = 0; row < 8; ++row) {
    if (row > 0) *out++ = '/';
    int empty = 0;
    for (int col = 0; col < 8; ++col) {
      const int s = 8 * row + col;
      if (square_piece[s] == EMPTY) {
        ++empty;
        continue;
      }
      if (empty) *out++ = static_cast<char>('0' + empty), empty = 0;
      const char letter = piece_letters[square_piece[s]];
      *out++ = square_color[s] == WHITE ? letter : static_cast<char>(letter + ('a' - 'A'));
    }
    if (empty) *out++ = static_cast<char>('0' + empty);
  }
  *out++ = ' ';
  *out++ = side_to_move == WHITE ? 'w' : 'b';
  *out++ = ' ';
  if (castle_rights == 0) *out++ = '-';
  constexpr char castle_letters[] = "KQkq";
  for (int r = 0; r < 4; ++r)
    if (castle_rights & (1 << r)) *out++ = castle_letters[r];
  *out++ = ' ';
  const char* ep = ep_square == -1 ? "-" : square_names[ep_square];
  while (*ep) *out++ = *ep++;
  *out = '\0';
}
