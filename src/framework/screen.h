#pragma once
// A full-size screen of the Sudoku mode. The screen manager makes one current at a time; a
// screen shows and hides with a fade or a horizontal swipe (see TransitionInfo), and on its
// first frame fits its rectangle into the device's safe area.
//
// Derived screens override Initialize() (once, from the screen manager's first frame) and
// Show/Hide (calling the base first) to fill themselves when shown.
#include <string>

#include "framework/animation_curve.h"
#include "framework/event.h"
#include "framework/safe_area.h"
#include "framework/ui_animation.h"

namespace quorvel {

struct TransitionInfo {
  enum class Type { Fade = 0, Swipe = 1 };
  bool animate = false;
  Type animationType = Type::Fade;
  float animationDuration = 0.35f;
  UIAnimation::Style animationStyle = UIAnimation::Style::EaseOut;
  AnimationCurve animationCurve = AnimationCurve::Linear();
  Event<> onTransition;  // raised on every use of the transition
};

class Screen : public SafeAreaComponent {
 public:
  std::string id;
  TransitionInfo showTransition;
  TransitionInfo hideTransition;

  virtual void Initialize() {}
  // back: going back through the stack (reverses the swipe); immediate: no animation time.
  virtual void Show(bool back, bool immediate);
  virtual void Hide(bool back, bool immediate);
  // True while the screen is in the middle of something the back key must not cut short.
  virtual bool KeepsBackKey() const { return false; }

  // Visible: opaque, interactable, blocking taps; invisible: transparent and neither.
  void SetVisible(bool visible);
  bool IsVisible() const { return visible_; }
  // A screen destroyed before the scene ends leaves the screen manager's list.
  void OnDestroyed() override;

 private:
  void Transition(TransitionInfo& t, bool show, bool back, bool immediate);
  bool visible_ = true;
};

}  // namespace quorvel
