#pragma once
// The screens of the game scene: the HUD at the top (score, best, settings button), the pause
// panel, the mode tip, the revive offer, the game-over panel and the new-best panel, each with
// its component, all starting closed. Their components fill the game's hooks when created.
#include "platform/scene.h"

namespace block_ui {

// Name and tag of the in-game settings button; the game controller's touch handling finds it
// by its tag among the hit-test layer's colliders.
inline constexpr const char* kSettingButtonName = "ButtonSetting";

// Makes every screen of the game scene under `parent` (a root when null). The settings
// button goes on `hitLayer`, the layer the controller hit-tests.
void BuildGameScreens(eng::SceneObject* parent, int hitLayer);

}  // namespace block_ui
