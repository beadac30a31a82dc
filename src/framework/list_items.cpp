/*
 * Connects list rows and the back button to the Button on their own object when their first frame
 * comes. A row passes its index and data to a callback set from outside, while the back button
 * calls the screen manager and fades as screens switch.
 */
#include "framework/list_items.h"

#include "framework/screen_manager.h"
#include "framework/ui_animation.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace quorvel {

void ClickableListItem::OnFirstFrame() {
  button_ = object().GetComponent<eng::Button>();
  if (!button_) {
    eng::log::Error("[ClickableListItem] There is no Button component on object " + object().name);
    return;
  }
  const eng::ObjRef self(&object());
  button_->AddListener([this, self] {
    if (self && !IsRemoved()) Clicked();
  });
}

void ClickableListItem::Clicked() {
  if (OnListItemClicked) OnListItemClicked(Index, Data);
  else eng::log::Warning("[ClickableListItem] OnListItemClicked has not been set on object " + object().name);
}

void ScreenBackButton::OnFirstFrame() {
  if (auto* b = object().GetComponent<eng::Button>()) {
    b->AddListener([] {
      if (ScreenManager* sm = ScreenManager::Instance()) sm->Back();
    });
  }
  // Starts transparent; the switch away from the home screen fades it in.
  CG()->SetAlpha(0);
  ScreenManager* sm = ScreenManager::Instance();
  if (!sm) return;
  const eng::ObjRef self(&object());
  // The listener captures a ref and looks the component up on each call, so it does nothing once
  // either is gone.
  sm->OnSwitchingScreens.AddListener(&object(), [self](const std::string& from, const std::string& to) {
    eng::SceneObject* o = self.get();
    ScreenManager* m = ScreenManager::InstanceIfAny();
    if (!o || !m) return;
    auto* me = o->GetComponent<ScreenBackButton>();
    if (!me) return;
    UIAnimation* a = nullptr;
    // Arriving home fades the button out and leaving home fades it in. A switch between two other
    // screens matches neither case and leaves the alpha alone.
    if (to == m->HomeScreenId()) a = UIAnimation::Alpha(o, 1, 0, me->fadeDuration);
    else if (from == m->HomeScreenId()) a = UIAnimation::Alpha(o, 0, 1, me->fadeDuration);
    if (!a) return;
    a->style = UIAnimation::Style::EaseOut;
    a->Play();
  });
}

void ScreenBackButton::OnDestroyed() {
  // The listener is bound to the object, which may outlive this component, so it is taken off
  // here.
  if (ScreenManager* sm = ScreenManager::InstanceIfAny()) sm->OnSwitchingScreens.RemoveListeners(&object());
}

}  // namespace quorvel
