// The opening book: Polyglot keys, the binary search of a book file and the random choice of
// one of a position's moves.
#pragma once

#include <cstdint>
#include <cstdio>

#include "types.h"

struct book_entry {
  std::uint64_t key;
  std::uint16_t move;
  std::uint16_t weight;
  std::uint32_t learn;
};

constexpr int POLYGLOT_RANDOM_COUNT = 781;
extern const std::uint64_t polyglot_random[POLYGLOT_RANDOM_COUNT];

// The most entries one position may have for the book to answer.
constexpr int BOOK_ENTRY_LIMIT = 100;
// Room for a book move text: four characters, a promotion letter and the end.
constexpr int BOOK_MOVE_TEXT_SIZE = 6;

// Key of a position text: placement, side, castling field and en-passant field.
std::uint64_t book_key(const char* text);

// 1 and the move's text when the book file has a move for the key, else 0.
int probe_book(std::uint64_t key, char* text);

// 1 when the file ends before all 16 bytes of the entry were read, else 0.
int read_book_entry(std::FILE* file, book_entry& entry);

// Index of the first entry whose key is not below the wanted one (the last entry when all are
// below), with that entry; -1 and a non-matching entry for a file without a whole entry.
int find_book_key(std::FILE* file, std::uint64_t key, book_entry& entry);

void book_move_to_text(char* text, std::uint16_t move);

// The book's move for the root position when the book may be asked and has a move that the
// position allows; 0 otherwise.
packed_move book_move_for_root();
