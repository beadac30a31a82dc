#pragma once
// Shared pieces of the block game's panels: the framed panel with its title ribbon, the wide
// word buttons and the round icon buttons, so every panel looks like the same family.
#include <functional>
#include <string>

#include "platform/scene.h"

namespace block_ui {

constexpr eng::Vec2 kPanelSize{5.9f, 7.4f};
constexpr eng::Vec2 kTallPanel{5.9f, 8.1f};  // a panel with a picture and several lines of text
constexpr eng::Vec2 kWideButton{3.9f, 1.35f};
constexpr eng::Vec2 kRoundButton{1.05f, 1.05f};

// A hidden panel frame (panel_bg) at `pos` with its title written at the top.
eng::SceneObject* MakePanelFrame(eng::SceneObject* parent, const std::string& name, eng::Vec3 pos,
                                 const std::string& title, eng::Vec2 size = kPanelSize);

// A button's action: `op` on the panel's live instance; nothing once the panel has gone.
template <class Panel>
auto OnInstance(void (Panel::*op)()) {
  return [op] {
    if (Panel::instance) (Panel::instance->*op)();
  };
}

// The two halves of a popup under its root: the backdrop dimming the game behind it (black at
// `shade` opacity) and the titled frame at height frameY, both hidden until the popup opens.
struct PopupParts {  // plain result of a builder, not kept across frames
  eng::SceneObject* backdrop;
  eng::SceneObject* frame;
};
PopupParts MakePopupParts(eng::SceneObject* root, const std::string& backdropName, float shade,
                          const std::string& frameName, float frameY, const std::string& title,
                          eng::Vec2 size = kPanelSize);

// A wide button with an icon on its left and a word beside it.
eng::SceneObject* MakeWideButton(eng::SceneObject* parent, const std::string& name, const std::string& body,
                                 const std::string& icon, const std::string& word, eng::Vec3 pos,
                                 std::function<void()> onClick, eng::Vec2 size = kWideButton);

// A round button with an icon.
eng::SceneObject* MakeRoundButton(eng::SceneObject* parent, const std::string& name, const std::string& icon,
                                  eng::Vec3 pos, std::function<void()> onClick, eng::Vec2 size = kRoundButton);

}  // namespace block_ui
