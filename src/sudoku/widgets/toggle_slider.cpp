/*
 * Turns touches into the switch's state and the handle's movement. OnFrame passes the first touch
 * to OnPress, OnDrag and OnRelease, which end in Toggle or Decide; both change the state through
 * SetToggle, which raises OnValueChanged before SlideTo runs. SlideTo places the handle at once or
 * sets up a slide that OnFrame advances. Paint works from the handle's position, so drags and
 * slides blend colour and labels alike.
 */
#include "sudoku/widgets/toggle_slider.h"

#include <algorithm>
#include <cmath>

#include "framework/utilities.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace quorvel {
namespace {
constexpr float kTapSlop = 0.12f;  // world units a tap may wander and still be a tap
}

// In the switch's own units: the handle moves in them, whatever scale a zooming popup has.
float ToggleSlider::Width() const {
  const eng::SceneObject* area = handleSlideArea.get();
  return area && area->sprite() ? area->sprite()->size.x : 1.0f;
}

float ToggleSlider::ToArea(float worldX) const {
  const eng::SceneObject* area = handleSlideArea.get();
  const eng::SceneObject& ref = area ? *area : object();
  // The floor avoids a division by zero while a popup is scaled to nothing.
  const float scale = std::max(1e-4f, std::fabs(ref.LossyScale().x));
  const float w = Width();
  // At scale 0.5 and width 0.75, a touch 0.2 right of the centre gives 0.4, clamped to 0.375.
  return std::clamp((worldX - ref.Position().x) / scale, -w / 2, w / 2);
}

void ToggleSlider::OnFirstFrame() {
  // Applying the default raises OnValueChanged too.
  if (!set_) SetToggle(defaultIsOn, false);
}

void ToggleSlider::SetToggle(bool on, bool animate) {
  // The event is raised even when the value stays the same; Decide checks for a change first.
  set_ = true;
  IsOn = on;
  OnValueChanged.Invoke(on);
  SlideTo(on, animate);
}

void ToggleSlider::SlideTo(bool on, bool animate) {
  // The handle's travel is the track less the handle itself, so it stays inside the track.
  const float target = (on ? 0.5f : -0.5f) * Width();
  eng::SceneObject* h = handle.get();
  if (animate && handleAnimSpeed > 0 && h) {
    sliding_ = true;
    // Starting from the present position lets a slide reverse midway, or follow a drag, without a
    // jump.
    slideFrom_ = h->LocalPosition().x;
    slideTo_ = target;
    slideTime_ = 0;
  } else {
    sliding_ = false;
    MoveHandle(target);
    Paint();
  }
}

void ToggleSlider::MoveHandle(float x) {
  if (eng::SceneObject* h = handle.get()) {
    eng::Vec3 p = h->LocalPosition();
    p.x = x;
    h->SetLocalPosition(p);
  }
}

void ToggleSlider::Paint() {
  const eng::SceneObject* h = handle.get();
  const float w = Width();
  // With width 0.75 and the handle at 0.1875, t is 0.5625 / 0.75 = 0.75. Without a handle, the
  // colours switch with IsOn.
  const float t = h && w > 0 ? std::clamp((h->LocalPosition().x + w / 2) / w, 0.0f, 1.0f) : (IsOn ? 1.0f : 0.0f);
  if (eng::SceneObject* g = handleColorGraphic.get())
    if (g->sprite()) g->sprite()->tint = eng::Lerp(handleOffColor, handleOnColor, t);
  if (eng::SceneObject* o = onText.get()) o->groupAlpha = t;
  if (eng::SceneObject* o = offText.get()) o->groupAlpha = 1 - t;
}

void ToggleSlider::Decide(float areaX) {
  if (areaX > 0 && !IsOn) SetToggle(true, true);
  else if (areaX <= 0 && IsOn) SetToggle(false, true);
  else if (handleFollowsMouse) SlideTo(IsOn);  // back to where it belongs: no change to report
}

void ToggleSlider::OnPress(float worldX) {
  pressed_ = true;
  dragged_ = false;
  pressX_ = worldX;
  if (!handleFollowsMouse) Decide(ToArea(worldX));
}

void ToggleSlider::OnDrag(float worldX) {
  if (!pressed_) return;
  // Stays set once passed, so returning to the starting point still ends as a drag, not a tap.
  if (std::fabs(worldX - pressX_) > kTapSlop) dragged_ = true;
  if (!dragged_) return;
  if (handleFollowsMouse) {
    // Otherwise OnFrame would go on pulling the handle away from the finger.
    sliding_ = false;
    MoveHandle(ToArea(worldX));
    Paint();
  } else {
    Decide(ToArea(worldX));
  }
}

void ToggleSlider::OnRelease(float worldX) {
  if (!pressed_) return;
  pressed_ = false;
  if (!dragged_) {
    Toggle();
    return;
  }
  if (handleFollowsMouse) Decide(ToArea(worldX));
}

void ToggleSlider::OnFrame() {
  if (eng::input::TouchCount() > 0) {
    const eng::input::Touch touch = eng::input::GetTouch(0);
    const eng::Vec3 world = eng::camera::ScreenToWorld(touch.position);
    if (touch.phase == eng::input::TouchPhase::Began) {
      const eng::SceneObject* target = eng::UiTargetAt(world.xy());
      // Only the press is hit-tested; OnDrag and OnRelease ignore a touch that did not start here.
      if (target == &object() && object().WorldGroupInteractable()) OnPress(world.x);
    } else if (touch.phase == eng::input::TouchPhase::Moved || touch.phase == eng::input::TouchPhase::Stationary) {
      OnDrag(world.x);
    } else {
      OnRelease(world.x);
    }
  }
  if (sliding_) {
    slideTime_ += eng::time::UnscaledDeltaTime();
    // handleAnimSpeed is a duration in seconds: 0.09 s into 0.18 gives p = 0.5.
    const float p = handleAnimSpeed > 0 ? std::min(1.0f, slideTime_ / handleAnimSpeed) : 1.0f;
    MoveHandle(slideFrom_ + (slideTo_ - slideFrom_) * Utilities::EaseOut(p));
    Paint();
    if (p >= 1) sliding_ = false;
  }
}

}  // namespace quorvel
