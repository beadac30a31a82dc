/*
 * Shows and hides a screen through one shared routine, which either switches visibility at once or
 * plays a fade or a swipe. When hiding is animated, a finish listener makes the screen invisible
 * at the end. The object stays active throughout; visibility is a matter of its canvas group.
 */
#include "framework/screen.h"

#include "framework/screen_manager.h"

namespace quorvel {

void Screen::SetVisible(bool visible) {
  visible_ = visible;
  CG()->SetVisible(visible);
}

void Screen::OnDestroyed() {
  if (ScreenManager* sm = ScreenManager::InstanceIfAny()) sm->RemoveScreen(this);
}

void Screen::Show(bool back, bool immediate) { Transition(showTransition, true, back, immediate); }
void Screen::Hide(bool back, bool immediate) { Transition(hideTransition, false, back, immediate); }

void Screen::Transition(TransitionInfo& t, bool show, bool back, bool immediate) {
  if (!t.animate) {
    SetVisible(show);
  } else {
    // A screen that is leaving has to be seen while it moves, so IsVisible stays true until it is
    // hidden below.
    SetVisible(true);
    const float duration = immediate ? 0.0f : t.animationDuration;
    UIAnimation* anim = nullptr;
    if (t.animationType == TransitionInfo::Type::Fade) {
      anim = UIAnimation::Alpha(&object(), show ? 0.0f : 1.0f, show ? 1.0f : 0.0f, duration);
    } else {
      // A new screen enters from the right and the old one leaves to the left; going back
      // reverses both.
      const float w = RectT()->SizeDelta().x;
      float from = 0, to = 0;
      // With width 7.2, going forward moves the new screen from 7.2 to 0 and the old one from 0 to
      // -7.2.
      if (show) from = back ? -w : w;
      else to = back ? w : -w;
      anim = UIAnimation::PositionX(&object(), from, to, duration);
    }
    anim->style = t.animationStyle;
    anim->animationCurve = t.animationCurve;
    anim->startOnFirstFrame = true;
    anim->loopType = UIAnimation::LoopType::None;
    anim->startDelay = 0;
    anim->OnAnimationFinished.RemoveAllListeners();
    if (!show) {
      const eng::ObjRef self(&object());
      anim->OnAnimationFinished.AddListener(&object(), [this, self](eng::SceneObject*) {
        if (self) SetVisible(false);
      });
    }
    anim->Play();
    // Hides the screen within this call instead of waiting for the zero-length animation to
    // finish.
    if (!show && immediate) SetVisible(false);
  }
  // For an animated transition this is raised once the animation has been started, not when it
  // finishes.
  t.onTransition.Invoke();
}

}  // namespace quorvel
