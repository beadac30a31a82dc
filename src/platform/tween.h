#pragma once
// Tweens, sequences and delayed calls.
//
// Every tween has an owner object; when the owner is destroyed the tween is killed without
// completing, so no callback ever runs against a destroyed object. A tween with no owner
// (nullptr) lives until it ends or is killed.
//
// Time: tweens advance on game time unless SetRealtime(true); delayed calls default to real
// time. Loops: -1 is endless. Kill(true) jumps to the end and runs the completion action.
// CompleteAll() completes every running tween and pending delayed call at once, running their
// completion actions synchronously, in creation order, before it returns (completions that
// start new tweens do not get completed by the same call).
#include <cstdint>
#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/scene.h"

namespace eng::tw {

enum class Ease {
  Default,  // ease-out quadratic, what an unspecified tween uses
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  InSine,
  OutSine,
  InOutSine,
};
float Evaluate(Ease ease, float t);  // t in [0,1]

enum class LoopType { Restart, Yoyo, Incremental };

// The step rates of the looping decorations (Tween::SetStepRate), so a screen at rest redraws a
// fraction of 60 times a second. Something that moves (the passing light, 8 px a step at 540 px
// wide) steps at 30; a slow glow that only fades in and out steps at 15. The two rates share
// their steps, so together they still wake the loop 30 times a second at most.
inline constexpr float kSweepStepRate = 30.0f;
inline constexpr float kPulseStepRate = 15.0f;

class Tween {
 public:
  Tween() = default;
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
  Tween& SetRealtime(bool realtime = true);
  Tween& SetRelative(bool relative = true);  // end value = start + given value
  // A looping decoration that moves while nothing else does (a pulse, a passing light) need
  // not be drawn sixty times a second: stepped, its value changes only `perSecond` times a
  // second (at whole steps of the real clock, so decorations step together), and between steps
  // it lets the frame loop sleep.
  // Its timing is unchanged: it still completes on time, at its end value. 0: every frame.
  Tween& SetStepRate(float perSecond);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& SetId(std::string id);

  void Kill(bool complete = false);
  void Complete();
  void Pause();
  void Play();
  bool IsActive() const;  // not yet finished or killed
  bool IsPlaying() const;
  float Duration() const;  // one loop, without delay
  uint64_t handle() const { return handle_; }

 private:
  friend struct TweenAccess;
  uint64_t handle_ = 0;  // generation-checked: a dead handle makes every call a no-op
};

// Transform tweens (owner = target).
Tween Move(SceneObject* target, Vec3 worldTo, float duration);
Tween LocalMove(SceneObject* target, Vec3 localTo, float duration);
Tween LocalMoveX(SceneObject* target, float to, float duration);
Tween LocalMoveY(SceneObject* target, float to, float duration);
Tween MoveY(SceneObject* target, float worldTo, float duration);
Tween Scale(SceneObject* target, Vec3 to, float duration);
Tween Scale(SceneObject* target, float to, float duration);
Tween Rotate(SceneObject* target, float zDegreesTo, float duration);
// Colour / alpha of the object's sprite or text (whichever it has; sprite first).
Tween ColorTo(SceneObject* target, Color to, float duration);
Tween Fade(SceneObject* target, float alphaTo, float duration);
// Transparency group alpha of the object.
Tween FadeGroup(SceneObject* target, float alphaTo, float duration);
// Shakes around the current local value; strength is the largest offset.
Tween ShakePosition(SceneObject* target, float duration, Vec3 strength, int vibrato = 10, float randomness = 90);
Tween ShakeRotation(SceneObject* target, float duration, float strength, int vibrato = 10, float randomness = 90);
// Value tweens: the setter is called every step with the current value.
Tween Float(SceneObject* owner, float from, float to, float duration, std::function<void(float)> setter);
Tween Count(SceneObject* owner, int from, int to, float duration, std::function<void(int)> setter);

// Runs fn once after `delay` seconds (real time by default).
Tween DelayedCall(SceneObject* owner, float delay, std::function<void()> fn, bool realtime = true);

// A sequence drives the tweens put into it (they leave the global runner).
class Sequence {
 public:
  Sequence() = default;
  Sequence& Append(Tween t);
  Sequence& Join(Tween t);              // starts with the last appended
  Sequence& Insert(float at, Tween t);  // at a time from the sequence's start
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);
  Tween AsTween() const;  // for SetLoops, SetEase (of the whole), OnComplete, Kill ...
  Tween* operator->();

 private:
  friend struct TweenAccess;
  Tween tween_;
};
Sequence NewSequence(SceneObject* owner);

// Global operations.
void KillAll(bool complete = false);
void CompleteAll();
int Kill(SceneObject* target, bool complete = false);  // tweens owned by target
int ActiveCount();

}  // namespace eng::tw
