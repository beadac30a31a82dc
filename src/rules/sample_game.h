#pragma once
// A long game played by a plain rule, with its record: the first move that fits from a start
// that moves with each placement, a revive whenever nothing fits, and in the timed mode a clock
// step after two placements of three. The benchmarks and the score server's load tools replay
// and send these; no player's game is made this way.
#include <cstdint>

#include "rules/game.h"
#include "rules/game_record.h"

namespace rules {

inline GameRecord SampleGame(Mode mode, std::uint64_t seed, int placements, const RuleData& data) {
  Game game(mode, seed, data);
  GameRecord r{mode, seed, game.hardLayout(), {}};
  const bool timed = Row(mode).rules.clock;
  const int n = game.size();
  int placed = 0;
  for (int guard = 0; placed < placements && guard < placements * 4 && game.state() != Game::State::Over; ++guard) {
    if (game.state() == Game::State::Stuck) {
      game.Revive();
      r.entries.push_back({GameRecord::Kind::Revive});
      continue;
    }
    const int steps = timed ? game.clockSteps() + (placed % 3 == 0 ? 0 : 1) : 0;
    if (timed && !game.ClockTo(steps)) break;
    for (int k = 0; k < 3 * n * n; ++k) {
      const int slot = k / (n * n), cell = (k + 7 * placed) % (n * n);
      if (game.Place(slot, cell / n, cell % n)) {
        r.entries.push_back({GameRecord::Kind::Place, slot, cell / n, cell % n, steps});
        ++placed;
        break;
      }
    }
  }
  return r;
}

}  // namespace rules
