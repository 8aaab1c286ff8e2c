#include "book.h"

#include <cstring>

#include "board.h"
#include "fen.h"
#include "move_text.h"
#include "options.h"
#include "random.h"
#include "think.h"
#include "uci.h"

const std::uint64_t polyglot_random[POLYGLOT_RANDOM_COUNT] = {
#include "polyglot_random.inc"
};

namespace {

constexpr int ENTRY_SIZE = 16;
constexpr int CASTLE_KEY_BASE = 768;
constexpr int EP_KEY_BASE = 772;
constexpr int WHITE_TO_MOVE_KEY = 780;
constexpr const char* piece_kinds = "pPnNbBrRqQkK";  // index = the kind of the key table

// Copies the next blank-separated field of at most limit characters; longer fields are cut.
const char* read_field(const char* text, char* field, int limit) {
  while (*text == ' ') ++text;
  int length = 0;
  while (*text != '\0' && *text != ' ') {
    if (length < limit) field[length++] = *text;
    ++text;
  }
  field[length] = '\0';
  return text;
}

// Position of the character in the set, -1 when it is not there.
int index_in(const char* set, char c) {
  const char* at = c != '\0' ? std::strchr(set, c) : nullptr;
  return at ? static_cast<int>(at - set) : -1;
}

std::uint64_t read_big_endian(const unsigned char* bytes, int count) {
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
  return value;
}

bool seek_entry(std::FILE* file, long index) {
  return std::fseek(file, index * ENTRY_SIZE, SEEK_SET) == 0;
}

// A file that opened but failed a read, or has no end to seek to (a folder of the book's name),
// is no book at all; a short file is only an empty one.
bool readable(std::FILE* file) { return !std::ferror(file) && std::fseek(file, 0, SEEK_END) == 0; }

void report_missing_book() {
  send_line("info string %s book is not found", engine_settings.book_file.c_str());
}

}  // namespace

std::uint64_t book_key(const char* text) {
  char placement[73], side[2], castling[5], en_passant[3];
  text = read_field(text, placement, 72);
  text = read_field(text, side, 1);
  text = read_field(text, castling, 4);
  read_field(text, en_passant, 2);
  if (en_passant[0] == '\0') std::strcpy(en_passant, "-");

  // kinds[row][file], row 0 = rank 1; -1 where the square is empty.
  int kinds[8][8];
  std::memset(kinds, -1, sizeof kinds);
  std::uint64_t key = 0;
  int row = 7, file = 0;
  for (const char* c = placement; *c != '\0'; ++c) {
    if (*c == '/') {
      --row;
      file = 0;
    } else if (*c >= '1' && *c <= '8') {
      file += *c - '0';
    } else {
      const int kind = index_in(piece_kinds, *c);
      if (kind >= 0 && row >= 0 && row < 8 && file < 8) {
        kinds[row][file] = kind;
        key ^= polyglot_random[64 * kind + 8 * row + file];
      }
      ++file;
    }
  }

  for (const char* c = castling; *c != '\0'; ++c)
    if (const int right = index_in("KQkq", *c); right >= 0)
      key ^= polyglot_random[CASTLE_KEY_BASE + right];

  // The en-passant file counts only when a pawn of the side to move stands beside the pawn
  // that made the double step.
  const bool white_to_move = side[0] == 'w';
  const int ep_file = en_passant[0] - 'a';
  if (std::strcmp(en_passant, "-") != 0 && (white_to_move || side[0] == 'b') && ep_file >= 0 &&
      ep_file < 8) {
    const int pawn_row = white_to_move ? 4 : 3;
    const int pawn_kind = index_in(piece_kinds, white_to_move ? 'P' : 'p');
    bool capturable = false;
    for (int beside : {ep_file - 1, ep_file + 1})
      if (beside >= 0 && beside < 8 && kinds[pawn_row][beside] == pawn_kind) capturable = true;
    if (capturable) key ^= polyglot_random[EP_KEY_BASE + ep_file];
  }

  if (white_to_move) key ^= polyglot_random[WHITE_TO_MOVE_KEY];
  return key;
}

int read_book_entry(std::FILE* file, book_entry& entry) {
  unsigned char bytes[ENTRY_SIZE];
  const std::size_t got = std::fread(bytes, 1, ENTRY_SIZE, file);
  if (got < ENTRY_SIZE) return 1;
  entry.key = read_big_endian(bytes, 8);
  entry.move = static_cast<std::uint16_t>(read_big_endian(bytes + 8, 2));
  entry.weight = static_cast<std::uint16_t>(read_big_endian(bytes + 10, 2));
  entry.learn = static_cast<std::uint32_t>(read_big_endian(bytes + 12, 4));
  return 0;
}

// A cut tail (a file length that is no multiple of 16) is treated as absent, so every read
// stays aligned to whole entries.
int find_book_key(std::FILE* file, std::uint64_t key, book_entry& entry) {
  entry = book_entry{~key, 0, 0, 0};
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long length = std::ftell(file);
  if (length < ENTRY_SIZE) return -1;

  long hi = length / ENTRY_SIZE - 1;
  book_entry probe{};
  if (!seek_entry(file, hi) || read_book_entry(file, probe) != 0) return -1;
  entry = probe;
  long lo = -1;
  while (hi - lo > 1) {
    const long mid = (lo + hi) / 2;
    if (!seek_entry(file, mid) || read_book_entry(file, probe) != 0) {
      entry.key = ~key;
      return -1;
    }
    if (probe.key < key) {
      lo = mid;
    } else {
      hi = mid;
      entry = probe;
    }
  }
  return static_cast<int>(hi);
}

int probe_book(std::uint64_t key, char* text) {
  std::FILE* file = std::fopen(engine_settings.book_file.c_str(), "rb");
  if (!file) {
    report_missing_book();
    return 0;
  }
  book_entry entries[BOOK_ENTRY_LIMIT];
  int count = 0;
  const int index = find_book_key(file, key, entries[0]);
  if (index >= 0 && entries[0].key == key) {
    count = 1;
    book_entry next{};
    bool too_many = false;
    if (seek_entry(file, index + 1L)) {
      while (read_book_entry(file, next) == 0 && next.key == key) {
        if (count == BOOK_ENTRY_LIMIT) {
          too_many = true;
          break;
        }
        entries[count++] = next;
      }
    }
    if (too_many) count = 0;
  }
  const bool unreadable = !readable(file);
  std::fclose(file);
  if (unreadable) {
    report_missing_book();
    return 0;
  }

  long weight_sum = 0;
  for (int i = 0; i < count; ++i) weight_sum += entries[i].weight;
  if (weight_sum == 0) return 0;
  book_move_to_text(text, entries[engine_rand() % count].move);
  return 1;
}

void book_move_to_text(char* text, std::uint16_t move) {
  const int to_file = move & 7, to_row = (move >> 3) & 7;
  const int from_file = (move >> 6) & 7, from_row = (move >> 9) & 7;
  const int promotion = (move >> 12) & 7;
  char* out = text;
  *out++ = static_cast<char>('a' + from_file);
  *out++ = static_cast<char>('1' + from_row);
  *out++ = static_cast<char>('a' + to_file);
  *out++ = static_cast<char>('1' + to_row);
  if (promotion >= 1 && promotion <= 4) *out++ = " nbrq"[promotion];
  *out = '\0';

  // The format writes castling as the king taking its own rook.
  constexpr const char* castling_rewrites[][2] = {
      {"e1h1", "e1g1"}, {"e1a1", "e1c1"}, {"e8h8", "e8g8"}, {"e8a8", "e8c8"}};
  for (const auto& rewrite : castling_rewrites)
    if (std::strcmp(text, rewrite[0]) == 0) std::strcpy(text, rewrite[1]);
}

packed_move book_move_for_root() {
  if (!own_book_enabled || game_ply > 70 || searches_since_book > 2 ||
      search_control.infinite_search || search_control.pondering)
    return 0;
  char position[POSITION_TEXT_SIZE];
  position_to_text(position);
  char text[BOOK_MOVE_TEXT_SIZE];
  if (!probe_book(book_key(position), text)) return 0;
  send_line("info string book move is %s", text);
  const int index = parse_move_text(text);
  if (index < 0) return 0;
  // A foreign book or a key collision can name a move that leaves the king attacked; such a
  // move must not be sent, so it is tried on the board first.
  const packed_move move = move_list[index].move;
  if (!play_move(move)) return 0;
  take_back();
  return move;
}
