#pragma once
// Builds the settings panel with its Setting component: the pause panel of the game scene or
// the settings panel of the menu. The panel starts closed.
#include "platform/scene.h"

namespace block_ui {
class Setting;
enum class SettingPanelKind { Pause, Menu };
Setting* BuildSettingPanel(eng::SceneObject* parent, SettingPanelKind kind);
}  // namespace block_ui
