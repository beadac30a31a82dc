/*
 * Passes item calls on to CellsBoardItems after testing that some item pool is in the scene.
 * Without one, actions do nothing, yes-or-no calls answer false and counts answer 0. The two
 * Destroy functions skip that test and go straight to the pools. No state is kept here: the pool
 * instances are looked up again on each call.
 */
#include "block/board_items/board_items.h"

#include "block/board_items/bomb.h"
#include "block/board_items/cells_board_items.h"
#include "block/board_items/rocket.h"
#include "block/board_items/time_add.h"
#include "platform/singleton.h"

namespace block {

namespace board_items {

// One pool is enough to open the way: with only PoolsRocket present, a bomb call still reaches
// CellsBoardItems. A true result therefore proves no particular pool.
bool InScene() { return PoolsBomb::instance || PoolsRocket::instance || PoolAddTime::instance; }

bool SetActiveBomb() { return InScene() && CellsBoardItems::SetActiveBomb(); }
void SetActiveRocket(int max) {
  if (InScene()) CellsBoardItems::SetActiveRocket(max);
}
void SetActiveAddTime(int max) {
  if (InScene()) CellsBoardItems::SetActiveAddTime(max);
}
void CreateBomb(int i, int j, int count) {
  if (InScene()) CellsBoardItems::CreateBomb(i, j, count);
}
void CreateRocket(int i, int j) {
  if (InScene()) CellsBoardItems::CreateRocket(i, j);
}
void CreateAddTime(int i, int j, int time) {
  if (InScene()) CellsBoardItems::CreateAddTime(i, j, time);
}
bool CheckExplose() { return InScene() && CellsBoardItems::CheckExplose(); }
bool ShowBombs(const rules::Outcome& outcome) { return InScene() && CellsBoardItems::ShowBombs(outcome); }
void ShowClockStep(const rules::Game& game) {
  if (InScene()) CellsBoardItems::ShowClockStep(game);
}
void CheckAddTime() {
  if (InScene()) CellsBoardItems::CheckAddTime();
}
int BombCountAt(int i, int j) { return InScene() ? CellsBoardItems::BombCountAt(i, j) : 0; }
int AddTimeAt(int i, int j) { return InScene() ? CellsBoardItems::AddTimeAt(i, j) : 0; }
void MarkEaten(int i, int j) {
  if (InScene()) CellsBoardItems::MarkEaten(i, j);
}
void ResolveAt(int i, int j, int delta) {
  if (InScene()) CellsBoardItems::ResolveAt(i, j, delta);
}
void Effect(int status, int i, int j, bool isShake) {
  if (InScene()) CellsBoardItems::Effect(status, i, j, isShake);
}
// Asks for both pools through eng::Required, so it is meant for scenes that hold both.
void DestroyBombsAndAddTimes() {
  eng::Required(PoolsBomb::instance).PoolObject();
  eng::Required(PoolAddTime::instance).PoolObject();
}
void DestroyRockets() { eng::Required(PoolsRocket::instance).PoolObject(); }

}  // namespace board_items

}  // namespace block
