#pragma once
// The board's operations for the special pieces: choosing a cell, placing bombs, rockets and
// extra-time markers, stepping the bomb and extra-time counters, and telling the specials on
// a cleared cell what happened to it. The board (`Cells`) and the controller reach these
// through the block game's hooks; the keepers draw and move the pieces themselves.
//
// Statuses written here: 3 bomb cell, 4 rocket cell, 5 extra-time cell. Rocket and
// extra-time cells dim their jewel to alpha 200/255; a bomb cell keeps its jewel as it is,
// since the bomb is drawn over it.

#include "rules/draws.h"
#include "rules/game.h"
#include "rules/outcome.h"

namespace block {

// Placements a newly armed bomb counts down from. The placement that arms it also steps it,
// so the player sees one less right away and has that many placements to clear its cell.
constexpr int BOMB_COUNT_START = rules::kBombCountStart;
// Seconds a new extra-time marker carries, both ends included.
constexpr int ADD_TIME_MIN = rules::kMarkerSecondsMin, ADD_TIME_MAX = rules::kMarkerSecondsMax;

struct CellsBoardItems {
  // A random cell for a special, from the game's stream (rules::ChooseItemCell): occupied and
  // not already special (obstacles pass this test). At most MATRIX_N x MATRIX_N draws, and a
  // suitable cell found only at the last draw is not used.
  struct Choice {
    int i = 0, j = 0;    // the cell drawn last
    int lastStatus = 0;  // its status
    bool found = false;
  };
  static Choice ChooseCell();

  static bool SetActiveBomb();
  static void SetActiveRocket(int max);
  static void SetActiveAddTime(int max);
  static void CreateBomb(int i, int j, int count);
  static void CreateRocket(int i, int j);
  static void CreateAddTime(int i, int j, int time);
  // After every placement in bomb mode: true when a bomb exploded.
  static bool CheckExplose();
  static bool ShowBombs(const rules::Outcome& outcome);
  static void ShowClockStep(const rules::Game& game);
  // Once per clock second in timed mode: the markers count down; those at 0 leave a jewel.
  static void CheckAddTime();

  // Saved game: the bomb's count / the marker's seconds on (i, j), 0 if none; the last in
  // its keeper's list wins.
  static int BombCountAt(int i, int j);
  static int AddTimeAt(int i, int j);

  // Cell (i, j) was emptied: its bomb (bomb mode) and marker (timed mode) stop counting.
  static void MarkEaten(int i, int j);
  // Cell (i, j) was cleared with wave distance delta: launch its rockets, remove its bombs
  // and markers after |delta| x 0.1 s.
  static void ResolveAt(int i, int j, int delta);
  // Wobble of the special of kind `status` (3, 4, 5) on (i, j) under the line highlight.
  static void Effect(int status, int i, int j, bool isShake);
};

}  // namespace block
