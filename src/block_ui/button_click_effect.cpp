/*
 * Plays the press sound and bounce, with isClick as the gate that OnComplete reopens after both
 * loops unless oneClick is set.
 */
#include "block_ui/button_click_effect.h"

#include "block_ui/ui_sound.h"
#include "platform/tween.h"

namespace block_ui {

void ButtonClickEffect::ClickEffect() {
  if (isClick) return;
  isClick = true;
  block_ui::PlaySound("btn", 0.6f);
  eng::SceneObject* self = &object();
  eng::tw::Scale(self, 1.1f, 0.2f).SetLoops(2, eng::tw::LoopType::Yoyo).SetRealtime().OnComplete([this] {
    if (!oneClick) isClick = false;
  });
}

}  // namespace block_ui
