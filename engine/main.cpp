// Vorblit: a UCI chess engine. Start-up steps in order, then the command loop.
#include "bitboard.h"
#include "board.h"
#include "fen.h"
#include "movegen.h"
#include "options.h"
#include "platform.h"
#include "random.h"
#include "tt.h"
#include "uci.h"
#include "zobrist.h"

int main() {
  engine_srand(static_cast<unsigned>(time_of_day_seconds()));
  init_stdio();
  print_banner();
  set_option_defaults();
  init_settings();
  tt_allocate(engine_settings.hash_mb);
  init_hash_keys();
  set_position(start_fen);
  search_ply = 0;
  generate_all_moves();
  tt_age = 0;
  command_loop();
}
