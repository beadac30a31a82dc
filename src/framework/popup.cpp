/*
 * Moves a popup through its states by starting animations whose finish listeners complete each
 * change. Show sets Showing and a listener later sets Shown; Hide sets Hidding and a listener
 * later sets Hidden and deactivates the object. Each listener rechecks the state, so one that
 * arrives after the popup has moved on changes nothing. The closing callback and the manager's
 * list are dealt with inside Hide, without waiting for the fade.
 */
#include "framework/popup.h"

#include "framework/popup_manager.h"
#include "framework/ui_animation.h"
#include "platform/services.h"

namespace quorvel {

const char* StateName(Popup::State state) {
  switch (state) {
    case Popup::State::Shown: return "Shown";
    case Popup::State::Hidden: return "Hidden";
    case Popup::State::Showing: return "Showing";
    case Popup::State::Hidding: return "Hidding";
  }
  // Reached only by a value outside the enum, such as a bad cast.
  return "Hidden";
}

void Popup::Initialize() {
  object().SetActive(false);
  CG()->SetAlpha(0);
  state = State::Hidden;
  isInitialized = true;
}

bool Popup::Show(const PopupData& inData, PopupClosed closed) {
  // A refused call drops closed without running it and keeps the callback of the current showing.
  if (state != State::Hidden) return false;
  callback = std::move(closed);
  state = State::Showing;
  object().SetActive(true);
  // Hide leaves the group non-interactable, so a popup shown again needs this.
  CG()->SetInteractable(true);
  CG()->SetBlocksRaycasts(true);
  const eng::ObjRef self(&object());
  auto toShown = [this, self](eng::SceneObject*) {
    if (self && state == State::Showing) state = State::Shown;
  };
  UIAnimation* fade = UIAnimation::Alpha(&object(), 0, 1, animDuration);
  fade->startOnFirstFrame = true;
  fade->OnAnimationFinished.RemoveAllListeners();
  if (animType == AnimType::Fade) {
    fade->style = UIAnimation::Style::Linear;
    fade->OnAnimationFinished.AddListener(&object(), toShown);
    fade->Play();
  } else {
    fade->style = UIAnimation::Style::EaseOut;
    fade->Play();
    eng::SceneObject* box = animContainer.get();
    if (box) {
      UIAnimation* sx = UIAnimation::ScaleX(box, 0, 1, animDuration);
      UIAnimation* sy = UIAnimation::ScaleY(box, 0, 1, animDuration);
      for (UIAnimation* a : {sx, sy}) {
        a->style = UIAnimation::Style::Custom;
        a->animationCurve = animCurve;
        a->startOnFirstFrame = true;
        a->OnAnimationFinished.RemoveAllListeners();
      }
      sy->OnAnimationFinished.AddListener(&object(), toShown);
      sx->Play();
      sy->Play();
    } else {
      fade->OnAnimationFinished.AddListener(&object(), toShown);
    }
  }
  OnShowing(inData);
  eng::service::Ads().HideBanner();
  return true;
}

void Popup::Hide(bool cancelled, const PopupData& outData) {
  if (state == State::Hidden || state == State::Hidding) return;
  if (state == State::Showing) {
    UIAnimation::DestroyAllAnimations(&object());
    if (eng::SceneObject* box = animContainer.get()) UIAnimation::DestroyAllAnimations(box);
  }
  // Set before the callback runs, so a Hide or Show of this popup from inside it returns at once.
  state = State::Hidding;
  // The popup no longer takes taps while it fades.
  CG()->SetInteractable(false);
  if (callback) {
    // Moved out so it runs at most once per Show. A popup opened through the manager is still in
    // the open list here: if A's callback opens B, the list is [A, B] until OnHiding below takes A
    // out.
    PopupClosed cb = std::move(callback);
    callback = nullptr;
    cb(cancelled, outData);
  }
  const eng::ObjRef self(&object());
  UIAnimation* fade = UIAnimation::Alpha(&object(), 1, 0, animDuration);
  fade->style = UIAnimation::Style::EaseOut;
  fade->startOnFirstFrame = true;
  fade->OnAnimationFinished.RemoveAllListeners();
  fade->OnAnimationFinished.AddListener(&object(), [this, self](eng::SceneObject*) {
    if (!self || state != State::Hidding) return;
    state = State::Hidden;
    object().SetActive(false);
  });
  fade->Play();
  OnHiding();
  eng::service::Ads().ShowBanner();
}

void Popup::OnDestroyed() {
  if (PopupManager* pm = PopupManager::InstanceIfAny()) pm->RemovePopup(this);
}

void Popup::OnHiding() {
  if (PopupManager* pm = PopupManager::InstanceIfAny()) pm->OnPopupHiding(this);
}

}  // namespace quorvel
