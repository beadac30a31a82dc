#pragma once
// Timed mode's extra-time marker: sits on an occupied cell with a number of seconds that
// counts down with the clock. Cleared by a line, it flies to the clock and adds its seconds;
// cleared by a rocket, the revive or a restart it goes without granting anything; running out,
// it leaves an ordinary jewel. `PoolAddTime` keeps the markers on the board. Nothing is
// reused: every marker is a new copy of the template, destroyed on removal.
#include "block/board_items/item_keeper.h"
#include "block/board_items/item_list.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace block {

class TimeAdd : public eng::Component {
 public:
  eng::Text* txtCount = nullptr;   // the seconds (child "Count" of the template)
  int Count = 0;                   // seconds left, and the seconds it grants
  int IAddTime = 0, JAddTime = 0;  // its cell
  bool IsEat = false;              // its cell was emptied: it no longer counts down
  bool isShake = false;
  bool isReleased = false;  // already handed over for its flight or removal

  void OnCreate() override;
  bool CheckVisible(int i, int j) const { return IAddTime == i && JAddTime == j; }
  void ShowCount();
  // Wobble while the line highlight covers the cell: a tilt, back and forth.
  void SetShake(bool shake);

 private:
  eng::tw::Tween wobble_;
};

class PoolAddTime : public ItemKeeper<PoolAddTime> {
 public:
  // Where a granted marker flies when no clock icon is on screen (world units).
  static constexpr eng::Vec3 CLOCK_POINT{-2.1f, -3.0f, -5.0f};
  // The clock's icon ("ClockIcon") when it is shown, else CLOCK_POINT; at CLOCK_POINT's depth.
  static eng::Vec3 ClockPoint();

  eng::Template addTimeTemplate;  // set by the scene
  SpecialList<TimeAdd> listAddTime;

  TimeAdd* Create(int i, int j, int time, eng::Vec3 cellWorld);
  void Effect(int i, int j, bool isShake);
  // The marker's cell was cleared. `time` > 0 (a line's wave): after `time` s it flies to the
  // clock and grants its seconds on arrival. `time` 0 (rocket, revive, restart): removed at
  // once, granting nothing.
  void PoolObject(TimeAdd* marker, float time);
  // Every marker destroyed (replay, game over).
  void PoolObject();
  // Taken out of the list, "appear" played, destroyed.
  void Remove(TimeAdd* marker);

 private:
  void FlyToClock(TimeAdd* marker);
};

}  // namespace block
