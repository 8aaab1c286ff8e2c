// The engine's own rules inside the test process: a referee that replays a game move by move.
#pragma once

#include <string>

enum class game_result { playing, checkmate, stalemate, fifty_moves, insufficient_material, repetition };

// Sets up the engine state once per process, then the position of the FEN.
void referee_start(const char* fen);
// Plays the coordinate move when the position allows it; false otherwise (nothing changes).
bool referee_play(const std::string& move);
// Whether the move could be played now; the position stays as it is.
bool referee_allows(const std::string& move);
game_result referee_result();
// White 0, Black 1.
int referee_side_to_move();
