#pragma once
// Plays a game's record again with the rules and says what it scored, or why the record is
// not a game that could have been played (the score server refuses those).
#include <string>

#include "rules/game.h"
#include "rules/game_record.h"

namespace rules {

struct ReplayResult {
  bool ok = false;
  int score = 0;  // the replayed score (doubled when the record ends with a double)
  // When not ok: "illegal_move" (a placement the board or tray does not allow, or after the
  // end), "past_clock" (a placement after the timed mode's clock ran out, or steps that go
  // back), "wrong_layout" (the record's hard layout is not the one its seed deals),
  // "bad_revive" (a revive while pieces still fit), "bad_double" (a double before the end).
  std::string error;
  size_t entry = 0;  // the entry refused
  // Where an accepted game stands after its last entry: the stream (to play on from there), the
  // clock's steps, and the tray's templates by slot (-1 empty).
  Stream stream;
  int clockSteps = 0;
  int tray[kTraySlots] = {-1, -1, -1};
};

ReplayResult Replay(const GameRecord& record, const RuleData& data);

}  // namespace rules
