#pragma once
// Bomb mode's bomb: sits on an occupied cell and counts down one step per placement. Clearing
// its cell defuses it; running out while the cell is still occupied blows it up and ends the
// game. `PoolsBomb` keeps the bombs on the board, in placement order. Despite the keeper's
// name nothing is reused: every bomb is a new copy of the template, destroyed on removal.
#include "block/board_items/item_keeper.h"
#include "block/board_items/item_list.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace block {

class Bomb : public eng::Component {
 public:
  eng::Text* txtCount = nullptr;  // the count text (child "Count" of the template)
  int Count = 0;                  // placements left before it explodes
  int IBomb = 0, JBomb = 0;       // its cell
  bool IsEat = false;             // its cell was emptied: defused, waiting to be removed
  bool isShake = false;           // the line highlight's wobble is running
  eng::Vec3 localPos;             // local position at placement, restored after a wobble

  void OnCreate() override;
  bool CheckVisible(int i, int j) const { return IBomb == i && JBomb == j; }
  void ShowCount();
  // Wobble while the line highlight covers the cell: a bounce upwards, back and forth.
  void SetShake(bool shake);

 private:
  eng::tw::Tween wobble_;
};

class PoolsBomb : public ItemKeeper<PoolsBomb> {
 public:
  eng::Template bombTemplate;  // set by the scene
  SpecialList<Bomb> listBomb;  // the bombs on the board, in placement order

  // A new bomb with `count` on cell (i, j), whose centre is at `cellWorld`.
  Bomb* Create(int i, int j, int count, eng::Vec3 cellWorld);
  // Start or stop the wobble of the first bomb still armed on (i, j).
  void Effect(int i, int j, bool isShake);
  // The bomb's cell was cleared: defused at once, removed (with "boomEat") after `time` s.
  void PoolObject(Bomb* bomb, float time);
  // Every bomb destroyed (replay, game over, explosion).
  void PoolObject();
  // The bomb blows up: its count hidden, the "Explosive" effect on it, every bomb removed.
  void Explode(Bomb* bomb);
};

}  // namespace block
