#pragma once
// The fade to black that ends a screen: a full-screen black image in front of everything fades
// in over 0.5 s (swallowing taps meanwhile) and then the named scene is loaded.
#include <string>

#include "platform/scene.h"

namespace block_ui {
constexpr float kFadeSeconds = 0.5f;
// `overlay` is the black image to use; when null a new one is made in front of everything.
void FadeToScene(const std::string& sceneName, eng::SceneObject* overlay = nullptr);
// A hidden full-screen black image, for a screen that fades out later.
eng::SceneObject* MakeBlackOverlay(eng::SceneObject* parent, const std::string& name);
}  // namespace block_ui
