/*
 * Fades a black overlay in and loads the next scene from the tween's completion, so the load waits
 * for full black.
 */
#include "block_ui/scene_fade.h"

#include "block_ui/ui_kit.h"
#include "platform/scenes.h"
#include "platform/tween.h"

namespace block_ui {

eng::SceneObject* MakeBlackOverlay(eng::SceneObject* parent, const std::string& name) {
  eng::SceneObject* overlay = MakeBackdrop(parent, name, depth::kFade, 0.0f);
  overlay->sprite()->tint = eng::Color(0, 0, 0, 0);
  overlay->SetActive(false);
  return overlay;
}

void FadeToScene(const std::string& sceneName, eng::SceneObject* overlay) {
  if (!overlay) overlay = MakeBlackOverlay(nullptr, "FadeOut");
  overlay->SetActive(true);
  // An overlay passed in may still be dark from earlier use, so it starts again from clear.
  overlay->sprite()->tint = eng::Color(0, 0, 0, 0);
  eng::tw::Fade(overlay, 1.0f, kFadeSeconds).SetRealtime().OnComplete([sceneName] { eng::scenes::Load(sceneName); });
}

}  // namespace block_ui
