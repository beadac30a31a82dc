#pragma once
// The timed mode's clock: 120 seconds that run down once per second of play, shown as a
// number and a shrinking bar above the board. Clearing an extra-time marker adds its seconds
// (never beyond the full clock); the tick that finds no time left ends the game. It stands
// while a full-screen advert is on screen.
//
// Ticks come once per second, the first 2 s after the clock is started or resumed. There is
// only ever one schedule: starting or resuming replaces a running one, so a resume that comes
// without a pause (a restart from the pause panel, whose closing then resumes) still ticks
// once per second. The schedule is the clock's own, not a tween, so completing or killing
// every tween (restart, replay, going home) neither fires nor loses a tick.
#include <string>

#include "platform/scene.h"

namespace block {

class TimeCount : public eng::Component {
 public:
  static inline TimeCount* instance = nullptr;

  static constexpr float BAR_WIDTH = 2.52f;
  static constexpr float BAR_HEIGHT = 0.32f;
  static constexpr float FIRST_TICK = 2.0f;  // seconds from start or resume to the first tick
  static constexpr float TICK = 1.0f;

  // Set by the scene.
  eng::ObjRef frame;      // shown only while the clock is active
  eng::ObjRef txtTime;    // the seconds left
  eng::ObjRef sprRender;  // the bar; its drawn size is set directly, left edge fixed
  eng::Template addTime;  // the flying "+n" label

  float countTimeLeft = 0;
  // Steps the clock has taken since it was started (one a second while it runs): the game
  // record keeps them with each placement. A resumed game sets them back.
  int steps = 0;
  float maxTime = 120.0f;
  int countPlaySound = 0;

  void OnCreate() override;
  void OnFrame() override;
  // In the background the clock stands (the player cannot play) and goes on where it stood,
  // to the fraction of a second, on the return.
  void OnAppPause(bool paused) override { inBackground_ = paused; }
  void OnDestroyed() override;

  // Shows or hides the clock; when shown, sets the time and starts ticking.
  void SetActive(bool isActive, float seconds);
  // Stops ticking, or starts again with the first tick 2 s later. The time left is kept.
  void PauseTime(bool isPause);
  // Adds whole seconds with a flying label; counted when the label lands, unless the game is
  // over by then, and capped at maxTime.
  void AddTime(int seconds);
  // Adds `seconds` at once (capped at maxTime), with no flying label.
  void Extend(float seconds);
  // One tick (normally driven by the schedule).
  void StepTime();

  bool Ticking() const { return scheduled_; }
  float SecondsToNextTick() const { return static_cast<float>(untilTick_); }

  // The seconds as the clock writes them: whole values without a decimal point.
  static std::string FormatSeconds(float seconds);

 private:
  void StartSchedule();
  void CancelSchedule();
  void Draw();

  bool scheduled_ = false;
  bool inBackground_ = false;
  double untilTick_ = 0;
};

}  // namespace block
