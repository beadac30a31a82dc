/*
 * Plays a record's entries in order through a new Game made from its mode and seed, and reports
 * the score it reaches or the first entry the rules refuse.
 */
#include "rules/replay.h"

namespace rules {

ReplayResult Replay(const GameRecord& record, const RuleData& data) {
  ReplayResult out;
  Game game(record.mode, record.seed, data);
  auto refuse = [&](const char* code, size_t entry) {
    out.ok = false;
    out.error = code;
    out.entry = entry;
    out.score = 0;
    return out;
  };
  // The constructor has already drawn the layout from the seed, so the recorded one is only
  // compared; outside hard mode both are -1.
  if (game.hardLayout() != record.hardLayout) return refuse("wrong_layout", 0);
  bool doubled = false;
  for (size_t k = 0; k < record.entries.size(); ++k) {
    const GameRecord::Entry& e = record.entries[k];
    switch (e.kind) {
      case GameRecord::Kind::Place:
        // The clock moves before the piece does, because time running out on the way ends the game
        // before this placement. Steps lower than an earlier placement's are refused here too.
        if (Row(record.mode).rules.clock && !game.ClockTo(e.clockSteps)) return refuse("past_clock", k);
        if (!game.Place(e.slot, e.row, e.column)) return refuse("illegal_move", k);
        break;
      case GameRecord::Kind::Revive:
        if (!game.Revive()) return refuse("bad_revive", k);
        break;
      case GameRecord::Kind::Double:
        // The doubling advert is offered on the game-over panel only.
        if (game.state() == Game::State::Playing) return refuse("bad_double", k);
        doubled = true;
        break;
    }
  }
  out.ok = true;
  out.score = doubled ? AddPoints(game.score(), game.score()) : game.score();
  out.stream = game.stream();
  out.clockSteps = game.clockSteps();
  for (int s = 0; s < kTraySlots; ++s) out.tray[s] = game.TraySlot(s).piece;
  return out;
}

}  // namespace rules
