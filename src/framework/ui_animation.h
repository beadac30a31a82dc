#pragma once
// The framework's tween of one interface property: position, scale, rotation, size, colour or
// transparency of its object, from a start value to an end value over a duration, with an
// easing style, a start delay (before every cycle) and looping. Screens and popups build
// their transitions from it.
//
// Placed on an object in the scene (started by id, or on the first frame with playOnStart) or
// made in code by the static creators, which reuse the object's live animation of the same
// type (keeping its style, loop, delay, curve and listeners) and add one otherwise; the caller
// sets what it needs and calls Play().
//
// Runs on the engine's frame loop in real time (unaffected by the time scale), as an
// eng::Animation: while one plays, the window draws every frame; during a start delay it
// sleeps until the delay ends. A frame allocates nothing. Main thread only.
#include <string>
#include <vector>

#include "framework/animation_curve.h"
#include "framework/event.h"
#include "platform/scene.h"

namespace quorvel {

class CanvasGroup;
class RectTransform;

class UIAnimation : public eng::Animation {
 public:
  enum class Type {
    PositionX = 0,
    PositionY = 1,
    ScaleX = 2,
    ScaleY = 3,
    RotationZ = 4,
    Width = 5,
    Height = 6,
    Color = 7,
    Alpha = 8
  };
  enum class LoopType { None = 0, Repeat = 1, Reverse = 2 };
  enum class Style { Linear = 0, EaseIn = 1, EaseOut = 2, Custom = 3 };

  std::string id;
  Type type = Type::PositionX;
  LoopType loopType = LoopType::None;
  Style style = Style::Linear;
  float duration = 0;
  float startDelay = 0;
  bool startOnFirstFrame = false;
  bool useCurrentFrom = false;
  bool playOnStart = false;
  AnimationCurve animationCurve = AnimationCurve::Linear();
  float fromValue = 0;
  float toValue = 0;
  eng::Color fromColor = eng::Color::White();
  eng::Color toColor = eng::Color::White();
  bool destroyOnFinish = false;

  // Run-time state.
  float elapsedTime = 0;
  bool isPlaying = false;
  bool isDestroyed = false;
  // Raised with the animated object when a cycle ends without looping.
  Event<eng::SceneObject*> OnAnimationFinished;

  void Play();
  void Stop();  // the value stays where it is
  bool IsPlaying() const { return isPlaying; }
  // Waiting out its start delay before a cycle.
  bool IsWaiting() const { return waiting_; }

  void OnFirstFrame() override;
  double Advance() override;  // one frame; the loop stays awake while it plays

  // --- queries on an object's animations
  static void PlayAllById(eng::SceneObject* target, const std::string& id);
  static void StopAllById(eng::SceneObject* target, const std::string& id);
  static UIAnimation* GetAnimation(eng::SceneObject* target, Type type);  // live ones only
  static std::vector<UIAnimation*> GetAnimationsById(eng::SceneObject* target, const std::string& id);
  static void DestroyAllAnimations(eng::SceneObject* target);

  // --- creators (duration set, destroyOnFinish true); start them with Play()
  static UIAnimation* CreateAnimation(Type type, eng::SceneObject* target, bool useCurrentFrom, float from, float to,
                                      float duration);
  static UIAnimation* CreateColorAnimation(eng::SceneObject* target, bool useCurrentFrom, eng::Color from,
                                           eng::Color to, float duration);
  static UIAnimation* PositionX(eng::SceneObject* t, float from, float to, float d) {
    return CreateAnimation(Type::PositionX, t, false, from, to, d);
  }
  static UIAnimation* PositionX(eng::SceneObject* t, float to, float d) {
    return CreateAnimation(Type::PositionX, t, true, 0, to, d);
  }
  static UIAnimation* PositionY(eng::SceneObject* t, float from, float to, float d) {
    return CreateAnimation(Type::PositionY, t, false, from, to, d);
  }
  static UIAnimation* PositionY(eng::SceneObject* t, float to, float d) {
    return CreateAnimation(Type::PositionY, t, true, 0, to, d);
  }
  static UIAnimation* ScaleX(eng::SceneObject* t, float from, float to, float d) {
    return CreateAnimation(Type::ScaleX, t, false, from, to, d);
  }
  static UIAnimation* ScaleX(eng::SceneObject* t, float to, float d) {
    return CreateAnimation(Type::ScaleX, t, true, 0, to, d);
  }
  static UIAnimation* ScaleY(eng::SceneObject* t, float from, float to, float d) {
    return CreateAnimation(Type::ScaleY, t, false, from, to, d);
  }
  static UIAnimation* ScaleY(eng::SceneObject* t, float to, float d) {
    return CreateAnimation(Type::ScaleY, t, true, 0, to, d);
  }
  static UIAnimation* RotationZ(eng::SceneObject* t, float from, float to, float d) {
    return CreateAnimation(Type::RotationZ, t, false, from, to, d);
  }
  static UIAnimation* RotationZ(eng::SceneObject* t, float to, float d) {
    return CreateAnimation(Type::RotationZ, t, true, 0, to, d);
  }
  static UIAnimation* Width(eng::SceneObject* t, float from, float to, float d) {
    return CreateAnimation(Type::Width, t, false, from, to, d);
  }
  static UIAnimation* Width(eng::SceneObject* t, float to, float d) {
    return CreateAnimation(Type::Width, t, true, 0, to, d);
  }
  static UIAnimation* Height(eng::SceneObject* t, float from, float to, float d) {
    return CreateAnimation(Type::Height, t, false, from, to, d);
  }
  static UIAnimation* Height(eng::SceneObject* t, float to, float d) {
    return CreateAnimation(Type::Height, t, true, 0, to, d);
  }
  static UIAnimation* Alpha(eng::SceneObject* t, float from, float to, float d) {
    return CreateAnimation(Type::Alpha, t, false, from, to, d);
  }
  static UIAnimation* Alpha(eng::SceneObject* t, float to, float d) {
    return CreateAnimation(Type::Alpha, t, true, 0, to, d);
  }
  static UIAnimation* Color(eng::SceneObject* t, eng::Color from, eng::Color to, float d) {
    return CreateColorAnimation(t, false, from, to, d);
  }
  static UIAnimation* Color(eng::SceneObject* t, eng::Color to, float d) {
    return CreateColorAnimation(t, true, eng::Color::White(), to, d);
  }

  // Cross-fades a text label to newText: out over duration/2, then in over duration/2, both
  // EaseOut, ending at full opacity. Starts by itself.
  static void SwapText(eng::SceneObject* text, const std::string& newText, float duration);

  // The eased progress for time s of this animation (0..1 for the built-in styles).
  float EasedAt(float s) const;

 private:
  bool FindTarget();
  float ReadValue() const;
  eng::Color ReadColor() const;
  void Apply(float s);
  void Begin();
  void Finish();

  // Components of its own object, found live at each Begin and dropped at Finish.
  RectTransform* rect_ = nullptr;
  CanvasGroup* group_ = nullptr;
  bool waiting_ = false;
  float delayLeft_ = 0;
};

const char* TypeName(UIAnimation::Type type);

}  // namespace quorvel
