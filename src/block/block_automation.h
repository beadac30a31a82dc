#pragma once
// The block game's automation: the `place INDEX ROW COL` script command and the game's fields
// of `dump` (mode, score, best, board, colors, tray, unique, flags, countStep, saved).
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/math.h"

namespace block {

namespace block_automation {

void Register();  // once per process; safe to call again
eng::Json DumpState(const std::string& field);
// The finger's path of `place`: down on the tray piece at list position `index`, then moves
// that end with the piece's anchor child over the centre of cell (row, col). Window pixels.
struct PlacePath {
  eng::Vec2 down;
  std::vector<eng::Vec2> moves;
};
// Empty `error` on success.
PlacePath PlanPlace(int index, int row, int col, std::string* error);
// The wait between the touch going down and the first move: longer than the 0.1 s pick-up.
constexpr float kPickUpWait = 0.15f;
// Queues the touches of `place`; returns an error message or "".
std::string Place(const std::vector<std::string>& args);

}  // namespace block_automation

}  // namespace block
