#pragma once
// The board's way to its items (bombs, rockets, extra-time markers): the board and the
// controller call these directly. While no keeper of any item is in the scene (a game scene
// built without them, the screens alone), each does what a board without items would: nothing,
// false, 0.

namespace rules {
class Game;
struct Outcome;
}  // namespace rules

namespace block {

namespace board_items {

// True while at least one keeper (PoolsBomb, PoolsRocket, PoolAddTime) is in the scene.
bool InScene();

bool SetActiveBomb();            // arm a bomb on a random occupied cell; false when none was armed
void SetActiveRocket(int max);   // place up to max rockets
void SetActiveAddTime(int max);  // place up to max extra-time markers
// Restore a marker while loading a saved game or a tutorial layout.
void CreateBomb(int i, int j, int count);
void CreateRocket(int i, int j);
void CreateAddTime(int i, int j, int time);
bool CheckExplose();  // step the bomb counters; true when a bomb exploded
// The bombs show the counters of a placement's outcome; true when its bomb exploded.
bool ShowBombs(const rules::Outcome& outcome);
void CheckAddTime();  // one clock second: the extra-time markers count down
// One clock step of the rules' game: the markers show its counts, the run-out ones go.
void ShowClockStep(const rules::Game& game);
// The counter of the bomb / the seconds of the marker on (i, j), 0 if none (saved game).
int BombCountAt(int i, int j);
int AddTimeAt(int i, int j);
// Cell (i, j) was emptied: its bomb or marker stops counting (before the counters step).
void MarkEaten(int i, int j);
// Cell (i, j) was cleared with wave distance delta: launch its rocket, remove its bomb or
// marker after |delta| x 0.1 s.
void ResolveAt(int i, int j, int delta);
// Start or stop the wobble of the item of kind `status` on (i, j) under the line highlight.
void Effect(int status, int i, int j, bool isShake);
// Destroy every bomb and extra-time marker (replay, game over) / every rocket on the board.
void DestroyBombsAndAddTimes();
void DestroyRockets();

}  // namespace board_items

}  // namespace block
