/*
 * Animates one property of a scene object, such as a position, scale, colour or alpha, from one
 * value to another. Play finds the component to write to, may take the current value as the start,
 * and then waits out the delay or begins; Advance moves the time on by a frame, applies the eased
 * value and calls Finish at the end. Finish plays the next cycle of a loop, or marks the component
 * for removal if asked and raises the finished event. ReadValue and Apply use the pointers
 * FindTarget stored, so it must succeed before them. The static helpers find, create and stop
 * animations on an object, skipping those already marked destroyed.
 */
#include "framework/ui_animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/canvas_group.h"
#include "framework/graphic.h"
#include "framework/rect_transform.h"
#include "framework/utilities.h"
#include "platform/log.h"
#include "platform/time.h"

namespace quorvel {

// The value indexes the table, so the names must stay in the order of the enum; a value past the
// end gives "Unknown".
const char* TypeName(UIAnimation::Type type) {
  static const char* const kNames[] = {"PositionX", "PositionY", "ScaleX", "ScaleY", "RotationZ",
                                       "Width",     "Height",    "Color",  "Alpha"};
  const auto i = static_cast<size_t>(type);
  return i < std::size(kNames) ? kNames[i] : "Unknown";
}

namespace {
using Type = UIAnimation::Type;

// What each type writes and the kind of component it needs.
enum class Needs { None, Rect, Graphic, Group };
// Scale and rotation are written on the scene object itself, so they fall to the default and need
// no component.
Needs NeedsOf(Type t) {
  switch (t) {
    case Type::PositionX:
    case Type::PositionY:
    case Type::Width:
    case Type::Height: return Needs::Rect;
    case Type::Color: return Needs::Graphic;
    case Type::Alpha: return Needs::Group;
    default: return Needs::None;
  }
}
const char* NeedName(Needs n) {
  switch (n) {
    case Needs::Rect: return "RectTransform";
    case Needs::Graphic: return "Graphic";
    case Needs::Group: return "CanvasGroup";
    default: return "";
  }
}

// Components already marked as removed can still be in the object's list, so they are passed over.
template <class T>
T* LiveComponent(eng::SceneObject& o) {
  for (const auto& c : o.Components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsRemoved()) return t;
  return nullptr;
}

// Walks by index and reads the size each round, because fn may play an animation or mark one for
// destruction while the walk goes on.
template <class Fn>
void ForEachAnimation(eng::SceneObject* target, Fn fn) {
  if (!target) return;
  const auto& list = target->Components();
  for (size_t i = 0; i < list.size(); ++i)
    if (auto* a = dynamic_cast<UIAnimation*>(list[i].get()); a && !a->IsRemoved() && !a->isDestroyed) fn(*a);
}
}  // namespace

bool UIAnimation::FindTarget() {
  // Cleared first, so a pointer from an earlier Play does not outlive a component that has gone
  // since.
  rect_ = nullptr;
  group_ = nullptr;
  const Needs needs = NeedsOf(type);
  bool found = true;
  // Each branch stores what it found and tests it in one go. A graphic is only checked for, not
  // stored: colours go through the object.
  if (needs == Needs::Rect) found = (rect_ = LiveComponent<RectTransform>(object())) != nullptr;
  else if (needs == Needs::Group) found = (group_ = LiveComponent<CanvasGroup>(object())) != nullptr;
  else if (needs == Needs::Graphic) found = HasGraphic(object());
  if (!found) {
    eng::log::Error(std::string("[UIAnimation] Cannot play ") + TypeName(type) + " animation on " + object().name +
                    ", it has no " + NeedName(needs) + " component.");
  }
  return found;
}

float UIAnimation::ReadValue() const {
  const eng::SceneObject& o = object();
  switch (type) {
    case Type::PositionX: return rect_->AnchoredPosition().x;
    case Type::PositionY: return rect_->AnchoredPosition().y;
    case Type::ScaleX: return o.LocalScale().x;
    case Type::ScaleY: return o.LocalScale().y;
    case Type::RotationZ: return o.LocalRotation();
    case Type::Width: return rect_->SizeDelta().x;
    case Type::Height: return rect_->SizeDelta().y;
    case Type::Alpha: return group_->Alpha();
    case Type::Color: break;
  }
  // Reached for colours, which have no single number; Play reads them with ReadColor.
  return 0;
}

eng::Color UIAnimation::ReadColor() const { return GraphicColor(object()); }

float UIAnimation::EasedAt(float s) const {
  // Progress from 0 to 1: 0.1 s of 0.4 s gives 0.25, and 0.5 s of 0.4 s is held at 1. A duration
  // of 0 or less counts as finished, which also avoids dividing by zero.
  const float p = duration <= 0 ? 1.0f : std::min(s, duration) / duration;
  switch (style) {
    case Style::Linear: return p;
    case Style::EaseIn: return Utilities::EaseIn(p);
    case Style::EaseOut: return Utilities::EaseOut(p);
    case Style::Custom: return animationCurve.Evaluate(p);
  }
  return p;
}

void UIAnimation::Apply(float s) {
  const float e = EasedAt(s);
  eng::SceneObject& o = object();
  if (type == Type::Color) {
    // A custom curve may leave the range 0 to 1; colours are held inside it, while the numeric
    // types below are not.
    const float c = std::clamp(e, 0.0f, 1.0f);
    SetGraphicColor(o, eng::Lerp(fromColor, toColor, c));
    return;
  }
  // Unclamped, so a curve can overshoot: from 100 to 200 with an eased value of 1.1 gives 210.
  const float v = fromValue + (toValue - fromValue) * e;
  switch (type) {
    case Type::PositionX: {
      // The other axis is read back at the moment of writing, so an X and a Y animation can run on
      // one rectangle together. Scale and size do the same.
      const auto p = rect_->AnchoredPosition();
      rect_->SetAnchoredPosition({v, p.y});
      break;
    }
    case Type::PositionY: {
      const auto p = rect_->AnchoredPosition();
      rect_->SetAnchoredPosition({p.x, v});
      break;
    }
    case Type::ScaleX: {
      auto sc = o.LocalScale();
      sc.x = v;
      o.SetLocalScale(sc);
      // Only this axis is claimed (0: no claim): passing the other axis's scale of this moment
      // would make every frame of a two-axis zoom a new size to rasterise.
      o.MarkScaleAnimation({std::max(std::fabs(fromValue), std::fabs(toValue)), 0, 0});
      break;
    }
    case Type::ScaleY: {
      auto sc = o.LocalScale();
      sc.y = v;
      o.SetLocalScale(sc);
      o.MarkScaleAnimation({0, std::max(std::fabs(fromValue), std::fabs(toValue)), 0});
      break;
    }
    case Type::RotationZ: o.SetLocalRotation(v); break;
    case Type::Width: {
      const auto sz = rect_->SizeDelta();
      rect_->SetSizeDelta({v, sz.y});
      break;
    }
    case Type::Height: {
      const auto sz = rect_->SizeDelta();
      rect_->SetSizeDelta({sz.x, v});
      break;
    }
    case Type::Alpha: group_->SetAlpha(v); break;
    case Type::Color: break;
  }
}

void UIAnimation::Play() {
  if (IsRemoved() || isDestroyed) return;
  if (!FindTarget()) return;
  // The start is taken now, before any delay, so a change made to the property during the wait
  // does not alter it.
  if (useCurrentFrom) {
    if (type == Type::Color) fromColor = ReadColor();
    else fromValue = ReadValue();
  }
  // Shows the start value at once, including through the delay, instead of leaving the old value
  // until the first step.
  if (startOnFirstFrame) Apply(0);
  if (startDelay > 0) {
    // Playing again during a run drops that run and goes back to waiting.
    isPlaying = false;
    waiting_ = true;
    delayLeft_ = startDelay;
  } else {
    Begin();
  }
}

void UIAnimation::Begin() {
  waiting_ = false;
  isPlaying = true;
  elapsedTime = 0;
}

// Leaves the property at its present value and raises no event. A later Play starts over, since
// Begin resets the elapsed time.
void UIAnimation::Stop() {
  isPlaying = false;
  waiting_ = false;
}

void UIAnimation::OnFirstFrame() {
  if (playOnStart) Play();
}

// Moves the animation on by one frame and returns the seconds until it next has something to do: 0
// while it plays, the rest of the delay while it waits, infinity when it is idle.
double UIAnimation::Advance() {
  constexpr double kRests = std::numeric_limits<double>::infinity();
  const float dt = eng::time::UnscaledDeltaTime();
  if (waiting_) {
    delayLeft_ -= dt;
    // With 0.10 s to wait and frames of 0.06 s, the first call returns 0.04 and the second begins
    // the cycle; the 0.02 s left over is not carried into it.
    if (delayLeft_ > 0) return delayLeft_;
    Begin();
    return 0;  // the cycle's time starts counting with the next frame
  }
  if (!isPlaying) return kRests;
  // A target taken away while playing (a rectangle removed) ends the animation quietly.
  if ((NeedsOf(type) == Needs::Rect && (!rect_ || rect_->IsRemoved())) ||
      (NeedsOf(type) == Needs::Group && (!group_ || group_->IsRemoved()))) {
    isPlaying = false;
    return kRests;
  }
  elapsedTime += dt;
  Apply(elapsedTime);
  // Apply has already run with progress held at 1, so the end value is in place before Finish
  // loops or tells the listeners.
  if (elapsedTime >= duration) Finish();
  // Finished, it rests; looping (or waiting out the next cycle's delay), it goes on.
  if (waiting_) return delayLeft_;
  return isPlaying ? 0 : kRests;
}

void UIAnimation::Finish() {
  // Cleared before the listeners run, so one that calls Play on this animation is not undone
  // afterwards.
  isPlaying = false;
  if (loopType != LoopType::None) {
    if (loopType == LoopType::Reverse) {
      std::swap(fromValue, toValue);
      std::swap(fromColor, toColor);
      // Otherwise Play would read the current value over the start that was just swapped in.
      useCurrentFrom = false;
    }
    // A loop goes through Play again, so the start delay applies to each cycle. It returns before
    // the removal and the finished event below, which belong to animations that do not loop.
    Play();
    return;
  }
  if (destroyOnFinish) {
    // Set before the event, so a listener that creates an animation of the same type gets a new
    // component, not this one. SwapText depends on it.
    isDestroyed = true;
    eng::DestroyComponent(this);
  }
  OnAnimationFinished.Invoke(&object());
}

void UIAnimation::PlayAllById(eng::SceneObject* target, const std::string& id) {
  ForEachAnimation(target, [&](UIAnimation& a) {
    if (a.id == id) a.Play();
  });
}

void UIAnimation::StopAllById(eng::SceneObject* target, const std::string& id) {
  ForEachAnimation(target, [&](UIAnimation& a) {
    if (a.id == id) a.Stop();
  });
}

UIAnimation* UIAnimation::GetAnimation(eng::SceneObject* target, Type type) {
  UIAnimation* found = nullptr;
  ForEachAnimation(target, [&](UIAnimation& a) {
    if (!found && a.type == type) found = &a;
  });
  return found;
}

std::vector<UIAnimation*> UIAnimation::GetAnimationsById(eng::SceneObject* target, const std::string& id) {
  std::vector<UIAnimation*> out;
  ForEachAnimation(target, [&](UIAnimation& a) {
    if (a.id == id) out.push_back(&a);
  });
  return out;
}

// Ends them without the finished event. The isDestroyed mark also makes a later Play on a kept
// pointer do nothing.
void UIAnimation::DestroyAllAnimations(eng::SceneObject* target) {
  ForEachAnimation(target, [](UIAnimation& a) {
    a.isDestroyed = true;
    a.isPlaying = false;
    a.waiting_ = false;
    eng::DestroyComponent(&a);
  });
}

// Reuses a live animation of the same type, so that two do not write one property. Only the fields
// below are set: a reused one keeps its style, delay, loop and listeners. Nothing moves until the
// caller calls Play, which leaves room to set the rest first.
UIAnimation* UIAnimation::CreateAnimation(Type type, eng::SceneObject* target, bool useCurrentFrom, float from,
                                          float to, float duration) {
  if (!target) return nullptr;
  UIAnimation* a = GetAnimation(target, type);
  if (!a) {
    a = target->AddComponent<UIAnimation>();
    a->type = type;
  }
  a->useCurrentFrom = useCurrentFrom;
  a->fromValue = from;
  a->toValue = to;
  a->duration = duration;
  a->destroyOnFinish = true;
  return a;
}

UIAnimation* UIAnimation::CreateColorAnimation(eng::SceneObject* target, bool useCurrentFrom, eng::Color from,
                                               eng::Color to, float duration) {
  if (!target) return nullptr;
  UIAnimation* a = GetAnimation(target, Type::Color);
  if (!a) {
    a = target->AddComponent<UIAnimation>();
    a->type = Type::Color;
  }
  a->useCurrentFrom = useCurrentFrom;
  a->fromColor = from;
  a->toColor = to;
  a->duration = duration;
  a->destroyOnFinish = true;
  return a;
}

// Fades the text out, changes it while it is clear and fades it in, each for half the duration:
// 0.4 s gives 0.2 s and 0.2 s. Both fades use alpha 1 as their opaque end, whatever alpha the text
// had before.
void UIAnimation::SwapText(eng::SceneObject* text, const std::string& newText, float duration) {
  if (!text) return;
  eng::Color c = GraphicColor(*text);
  eng::Color opaque = c, clear = c;
  opaque.a = 1;
  clear.a = 0;
  UIAnimation* out = CreateColorAnimation(text, false, opaque, clear, duration / 2);
  out->style = Style::EaseOut;
  // The object may be gone when the first fade ends, so the listener holds a reference it can test
  // instead of the bare pointer.
  const eng::ObjRef ref(text);
  out->OnAnimationFinished.AddListener(text, [ref, newText, opaque, clear, duration](eng::SceneObject*) {
    eng::SceneObject* o = ref.get();
    if (!o) return;
    SetGraphicText(*o, newText);
    // The fade-out is already marked destroyed here, so this is a fresh component without the
    // listener, and the swap does not run again.
    UIAnimation* in = CreateColorAnimation(o, false, clear, opaque, duration / 2);
    in->style = Style::EaseOut;
    in->Play();
  });
  out->Play();
}

}  // namespace quorvel
