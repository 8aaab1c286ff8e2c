// Whole games between two engine processes, run as a GUI runs a match: clocks that the test
// keeps, every move checked by a referee, and pondering with ponderhit or stop on one side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "game_rules.h"
#include "uci_session.h"

namespace {

using match_clock = std::chrono::steady_clock;

struct time_control {
  std::int64_t start_ms;  // on each clock at the start, and added at every control
  std::int64_t increment_ms;
  int moves_per_control;  // 0: the whole game on one clock, without movestogo
};

// One side of the match: its engine, its clock, and the ponder search it may be running.
struct player {
  EngineProcess* engine;
  bool ponders;
  std::int64_t clock_ms = 0;
  int moves_made = 0;
  std::string pondered_move;  // the reply it ponders on; empty when it is not pondering
};

struct game_record {
  game_result result = game_result::playing;
  std::vector<std::string> moves;
  std::string failure;  // what went wrong; empty for a regular game
};

const char* result_name(game_result r) {
  switch (r) {
    case game_result::playing:
      return "unfinished";
    case game_result::checkmate:
      return "checkmate";
    case game_result::stalemate:
      return "stalemate";
    case game_result::fifty_moves:
      return "fifty moves";
    case game_result::insufficient_material:
      return "insufficient material";
    case game_result::repetition:
      return "repetition";
  }
  return "?";
}

std::int64_t ms_since(match_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(match_clock::now() - t).count();
}

class match_runner {
 public:
  match_runner(const std::string& fen, time_control tc, player& white, player& black)
      : fen_(fen), tc_(tc), players_{&white, &black} {
    for (player* p : players_) {
      p->clock_ms = tc.start_ms;
      p->moves_made = 0;
      p->pondered_move.clear();
      p->engine->send(std::string("setoption name Ponder value ") +
                      (p->ponders ? "true" : "false"));
      p->engine->send("ucinewgame");
    }
  }

  game_record play(int max_plies) {
    referee_start(fen_.c_str());
    game_record record;
    while (static_cast<int>(record.moves.size()) < max_plies) {
      record.result = referee_result();
      if (record.result != game_result::playing) break;
      if (!play_one_move(record)) break;
    }
    for (player* p : players_) end_ponder_search(*p);
    return record;
  }

 private:
  std::string position_line(const std::vector<std::string>& moves) const {
    std::string line = "position fen " + fen_;
    if (!moves.empty()) line += " moves";
    for (const std::string& m : moves) line += " " + m;
    return line;
  }

  std::string go_line(const player& p, bool ponder) const {
    std::string line = ponder ? "go ponder" : "go";
    line += " wtime " + std::to_string(players_[0]->clock_ms);
    line += " btime " + std::to_string(players_[1]->clock_ms);
    if (tc_.increment_ms > 0) {
      line += " winc " + std::to_string(tc_.increment_ms);
      line += " binc " + std::to_string(tc_.increment_ms);
    }
    if (tc_.moves_per_control > 0)
      line += " movestogo " +
              std::to_string(tc_.moves_per_control - p.moves_made % tc_.moves_per_control);
    return line;
  }

  // A ponder search that the game no longer needs: stopped, and its answer dropped.
  void end_ponder_search(player& p) {
    if (p.pondered_move.empty()) return;
    p.pondered_move.clear();
    p.engine->send("stop");
    p.engine->read_until("bestmove", 5000);
  }

  bool play_one_move(game_record& record) {
    const int side = referee_side_to_move();
    player& p = *players_[side];
    const std::string& last_move = record.moves.empty() ? "" : record.moves.back();
    if (!p.pondered_move.empty() && p.pondered_move == last_move) {
      p.pondered_move.clear();
      p.engine->send("ponderhit");
    } else {
      end_ponder_search(p);
      p.engine->send(position_line(record.moves));
      p.engine->send(go_line(p, false));
    }
    const auto started = match_clock::now();
    const auto lines = p.engine->read_until("bestmove", static_cast<int>(p.clock_ms) + 5000);
    const std::int64_t used = ms_since(started);
    const std::string move = bestmove_of(lines);
    const std::string ponder = ponder_move_of(lines);

    p.clock_ms -= used;
    if (p.clock_ms <= 0) {
      record.failure = "lost on time after " + std::to_string(used) + " ms for " + move;
      return false;
    }
    p.clock_ms += tc_.increment_ms;
    ++p.moves_made;
    if (tc_.moves_per_control > 0 && p.moves_made % tc_.moves_per_control == 0)
      p.clock_ms += tc_.start_ms;
    if (!referee_play(move)) {
      record.failure = "illegal move '" + move + "'";
      return false;
    }
    record.moves.push_back(move);

    if (!ponder.empty()) {
      if (!referee_allows(ponder)) {
        record.failure = "illegal ponder move '" + ponder + "' after " + move;
        return false;
      }
      if (p.ponders) {
        std::vector<std::string> guessed = record.moves;
        guessed.push_back(ponder);
        p.engine->send(position_line(guessed));
        p.engine->send(go_line(p, true));
        p.pondered_move = ponder;
      }
    }
    return true;
  }

  std::string fen_;
  time_control tc_;
  player* players_[2];
};

std::string describe(const game_record& g) {
  std::string text =
      std::string(result_name(g.result)) + " after " + std::to_string(g.moves.size()) + " plies:";
  for (const std::string& m : g.moves) text += " " + m;
  return text;
}

// Plays one game per start position, the engines changing colours each time; the first engine
// (ours) ponders.
void play_match(const std::vector<const char*>& fens, time_control tc, int max_plies,
                EngineProcess& opponent) {
  UciEngine first;
  player a{&first, true, 0, 0, ""};
  player b{&opponent, false, 0, 0, ""};
  for (std::size_t i = 0; i < fens.size(); ++i) {
    player& white = i % 2 == 0 ? a : b;
    player& black = i % 2 == 0 ? b : a;
    match_runner runner(fens[i], tc, white, black);
    const game_record g = runner.play(max_plies);
    EXPECT_EQ(g.failure, "") << fens[i] << "\n" << describe(g);
    EXPECT_NE(g.result, game_result::playing) << fens[i] << "\n" << describe(g);
  }
}

// Pawns against a bare king end in a few dozen moves, at a bullet clock with increment and at
// a clock with moves to go.
TEST(Games, ShortGamesAtBulletClocksEndRegularly) {
  const std::vector<const char*> fens = {
      "4k3/8/8/8/8/8/PPPPPPPP/4K3 w - - 0 1",
      "4k3/pppppppp/8/8/8/8/8/4K3 w - - 0 1",
  };
  UciEngine opponent;
  play_match(fens, time_control{2000, 30, 0}, 400, opponent);
  play_match(fens, time_control{2600, 0, 10}, 400, opponent);
}

constexpr const char* start_position = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Whole games from the start position at a blitz clock with increment.
TEST(SlowGames, GamesFromTheStartPosition) {
  UciEngine opponent;
  play_match({start_position, start_position}, time_control{6000, 100, 0}, 600, opponent);
}

// The same against another program, when one is installed: its moves are not the ones our
// engine would play, and its replies are its own.
TEST(SlowGames, GamesAgainstAPeerEngine) {
  const std::string peer = "/usr/games/stockfish";
  if (access(peer.c_str(), X_OK) != 0) GTEST_SKIP() << peer << " is not installed";
  EngineProcess opponent({peer});
  opponent.send("uci");
  opponent.read_until("uciok");
  opponent.send("setoption name Skill Level value 0");
  play_match({start_position, start_position}, time_control{6000, 100, 0}, 600, opponent);
}

}  // namespace
