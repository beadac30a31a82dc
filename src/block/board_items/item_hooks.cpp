/*
 * Points the block game's special-piece hooks at the board operations and the keepers. Install
 * fills the slots of the shared hook table with small lambdas, and RestoreIfUnused puts the
 * defaults back in the same slots once no keeper instance is set. Both lists must name the same
 * slots, since a slot left out of the second would keep calling the special pieces after their
 * keepers have gone.
 */
#include "block/board_items/item_hooks.h"

#include "block/hooks.h"
#include "block/singleton.h"
#include "block/board_items/bomb.h"
#include "block/board_items/cells_board_items.h"
#include "block/board_items/rocket.h"
#include "block/board_items/time_add.h"

namespace special_hooks {

// The lambdas capture nothing and look up their keeper at each call, so a replaced keeper leaves
// no stale pointer here, and installing twice changes nothing.
void Install() {
  BlockHooks& h = Hooks();
  h.setActiveBomb = [] { return CellsSpecials::SetActiveBomb(); };
  h.setActiveRocket = [](int max) { CellsSpecials::SetActiveRocket(max); };
  h.setActiveAddTime = [](int max) { CellsSpecials::SetActiveAddTime(max); };
  h.createBombAt = [](int i, int j, int count) { CellsSpecials::CreateBomb(i, j, count); };
  h.createRocketAt = [](int i, int j) { CellsSpecials::CreateRocket(i, j); };
  h.createAddTimeAt = [](int i, int j, int time) { CellsSpecials::CreateAddTime(i, j, time); };
  h.checkExplose = [] { return CellsSpecials::CheckExplose(); };
  h.checkAddTime = [] { CellsSpecials::CheckAddTime(); };
  h.bombCountAt = [](int i, int j) { return CellsSpecials::BombCountAt(i, j); };
  h.addTimeAt = [](int i, int j) { return CellsSpecials::AddTimeAt(i, j); };
  h.markSpecialsEaten = [](int i, int j) { CellsSpecials::MarkEaten(i, j); };
  h.resolveSpecialsAt = [](int i, int j, int delta) { CellsSpecials::ResolveAt(i, j, delta); };
  h.specialEffect = [](int status, int i, int j, bool isShake) { CellsSpecials::Effect(status, i, j, isShake); };
  h.destroyBombsAndAddTimes = [] {
    if (PoolsBomb::instance) PoolsBomb::instance->PoolObject();
    if (PoolAddTime::instance) PoolAddTime::instance->PoolObject();
  };
  // Empties the list of waiting rockets alone; fliers already under way still land and run the
  // end-of-move check.
  h.destroyRockets = [] {
    if (PoolsRocket::instance) PoolsRocket::instance->PoolObject();
  };
}

void RestoreIfUnused() {
  // One remaining keeper of whatever kind holds all the slots in place, so a keeper must clear its
  // instance before this call.
  if (PoolsBomb::instance || PoolsRocket::instance || PoolAddTime::instance) return;
  RestoreDefaultSlots(Hooks(), &BlockHooks::setActiveBomb, &BlockHooks::setActiveRocket,
                      &BlockHooks::setActiveAddTime, &BlockHooks::createBombAt,
                      &BlockHooks::createRocketAt, &BlockHooks::createAddTimeAt,
                      &BlockHooks::checkExplose, &BlockHooks::checkAddTime,
                      &BlockHooks::bombCountAt, &BlockHooks::addTimeAt,
                      &BlockHooks::markSpecialsEaten, &BlockHooks::resolveSpecialsAt,
                      &BlockHooks::specialEffect, &BlockHooks::destroyBombsAndAddTimes,
                      &BlockHooks::destroyRockets);
}

}  // namespace special_hooks
