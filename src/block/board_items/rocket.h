#pragma once
// Rockets: a rocket sits on an occupied cell (in every mode); when its cell is cleared it
// launches four fliers that leave it up, left, down and right and clear every cell of its
// row and its column as they pass, with no score. A flier that meets another rocket sets it
// off at once, so rockets set each other off. While fliers are in flight the controller's
// end-of-move check waits; the last flier to land runs it.
//
// `PoolsRocket` keeps the rockets on the board and the fliers in flight. Nothing is reused:
// every rocket and flier is a new copy of its template, destroyed when it is removed.
#include "block/board_items/item_keeper.h"
#include "block/board_items/item_list.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace block {

class Rocket : public eng::Component {
 public:
  int IRocket = 0, JRocket = 0;  // its cell
  bool isShake = false;
  bool launched = false;

  bool CheckVisible(int i, int j) const { return IRocket == i && JRocket == j; }
  // Its cell was cleared with wave distance delta: launch after |delta| x 0.1 s (at once for
  // 0). A rocket that is gone or already launched by then is not launched again.
  void SetInvisible(int delta);
  // Wobble while the line highlight covers the cell: a full turn, back and forth.
  void SetShake(bool shake);

 private:
  eng::tw::Tween wobble_;
};

// One flier. Directions (`ZRocket`): 0 up, 1 left, 2 down, 3 right.
class RocketFly : public eng::Component {
 public:
  int IRocket = 0, JRocket = 0;  // the rocket's cell
  int ZRocket = 0;
  int PCurrent = 0;  // board index (row or column) under the flier now
  int PPre = 0;      // the last index it cleared

  // Starts the 1-second flight from its rocket's cell.
  void Fly();
  // Clears the cells it has reached since the last call, in the order it passes them. Every
  // index between the last one handled and the one under it now is cleared, so a long frame
  // that carries the flier over several cells skips none of them.
  void ClearCells();

  static bool Vertical(int z) { return z == 0 || z == 2; }
  static int Step(int z) { return z == 0 || z == 3 ? 1 : -1; }  // index change along its way

 private:
  void Land();
  int reached_ = 0;  // the last index handled (the rocket's own, one step back, at first)
};

class PoolsRocket : public ItemKeeper<PoolsRocket> {
 public:
  // Where each direction's flight ends, in world units (x for left/right, y for up/down).
  static constexpr float FLY_END_UP = 7.0f, FLY_END_LEFT = -5.0f, FLY_END_DOWN = -7.0f, FLY_END_RIGHT = 5.0f;
  static constexpr float FLY_TIME = 1.0f;

  eng::Template rocketTemplate;             // set by the scene
  eng::Template flyTemplate;                // set by the scene
  SpecialList<Rocket> pooledObjects;        // rockets on the board
  SpecialList<RocketFly> rocketFlyObjects;  // fliers in flight
  int pendingLaunches = 0;                  // delayed launches still to come

  Rocket* Create(int i, int j, eng::Vec3 cellWorld);
  void Effect(int i, int j, bool isShake);
  // Every rocket on the board destroyed (not the fliers in flight).
  void PoolObject();
  // Sound, four fliers, and the rocket removed.
  void Launch(Rocket* rocket);
  void LaunchLater(Rocket* rocket, float delay);
  void FlierLanded(RocketFly* fly);
  bool InFlight() const { return !rocketFlyObjects.Empty() || pendingLaunches > 0; }

 private:
  // Nothing flies and nothing is about to: the deferred end-of-move check runs.
  void AllLanded();
};

}  // namespace block
