#pragma once
// The block game's numbers and its random decisions, as plain functions of the rules' stream:
// the controller that plays a game on screen and the replay that checks a game's record both
// call these, so the two decide alike.
#include <functional>

#include "rules/random.h"

namespace rules {

// Cell statuses, as the saved game stores them.
namespace cell {
constexpr int Empty = 0;
constexpr int Jewel = 1;
constexpr int Star = 2;  // an occupied cell a saved game may hold; play never makes one
constexpr int Bomb = 3;
constexpr int Rocket = 4;
constexpr int AddTime = 5;
constexpr int Obstacle = 100;
constexpr bool IsItem(int status) { return status == Bomb || status == Rocket || status == AddTime; }
}  // namespace cell

constexpr int kTraySlots = 3;
constexpr int kJewelColours = 6;
constexpr int kBombArmAfter = 6;      // placements without a clear that arm a bomb
constexpr int kBombCountStart = 9;    // a new bomb's counter
constexpr int kMarkerSecondsMin = 5;  // an extra-time marker's seconds, both ends included
constexpr int kMarkerSecondsMax = 10;
constexpr int kClockSeconds = 120;  // the timed mode's clock at the start of a game
constexpr int kReviveSpan = 5;      // the revive clears a square of this side
// A revive in the timed mode adds this many seconds to the clock: the offer can come in the
// last second, and a square cleared with no time to use it buys nothing. (Added, not topped
// up to: a record keeps no clock steps with a revive, and an addition replays the same
// whatever step it came at.)
constexpr int kReviveSeconds = 15;
// Hard games are dealt one of the first 34 layouts of the layout file.
constexpr int kHardLayoutsDealt = 34;

// Templates a deal may draw from at this score (the larger pieces come later).
int TemplateCountForScore(int score);
// Points of a clear of `lines` lines at once (0 for none; five or more score as five).
int ClearPoints(int lines);
// A score plus points, kept within 0 .. the largest 32-bit value.
int AddPoints(int score, long long points);

struct Dealt {
  int id = 0;
  int colour = 0;
};
// One tray piece: a template below TemplateCountForScore(score) (and `templateCount`), a colour.
Dealt DealPiece(Stream& s, int score, int templateCount);

// A cell for a new board item, drawn until one holds a jewel and no item or `n` x `n` draws
// are used. `status(i, j)` answers the board's cell status. `found` is false when no draw
// hit such a cell in time; `lastStatus` is the status of the last cell drawn.
struct CellChoice {
  int i = 0, j = 0;
  int lastStatus = cell::Empty;
  bool found = false;
};
CellChoice ChooseItemCell(Stream& s, int n, const std::function<int(int, int)>& status);

// After a placement that cleared nothing: how many rockets (0 most of the time), and in the
// timed mode how many extra-time markers, to try to put on the board; a marker's seconds.
int RocketTries(Stream& s);
int MarkerTries(Stream& s);
int MarkerSeconds(Stream& s);

// The lower-left cell of the square a revive clears on a board of side n.
struct Corner {
  int i = 0, j = 0;
  bool operator==(const Corner&) const = default;
};
Corner ReviveCorner(Stream& s, int n);

// The layout a new hard game starts on.
int HardLayout(Stream& s);

}  // namespace rules
