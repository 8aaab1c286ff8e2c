// Helpers for the tests that link the engine's library and look at its position directly.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "types.h"

// The settings and the bitboard tables, once per test program.
void prepare_engine_tables();

// Board square of a square name: a8 = 0, h1 = 63.
int square_of(const char* name);

// The bitboard of the named squares.
Bitboard squares(std::initializer_list<const char*> names);

// The current ply's list as move texts, in list order.
std::vector<std::string> listed_moves();

// The entry of the current ply's list with the text, or nullptr.
const scored_move* listed(const char* text);

// The position key as the reader builds it, from the board alone.
std::uint64_t key_from_scratch();

// Every redundant part of the position agrees with the square arrays; empty when it does,
// else what disagrees.
std::string position_faults();

// Runs the check in the current position and again after each of its legal moves.
void for_position_and_children(const std::function<void()>& check);
