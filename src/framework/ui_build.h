#pragma once
// Building the framework's interface in scene builders: screens, popups with a dimming
// backdrop and a panel, labels and buttons (with a ButtonSound). Positions are local to the
// parent on the 7.2 × 12.8 view; smaller z is in front.
#include <functional>
#include <string>

#include "platform/scene.h"

namespace quorvel::ui {

namespace depth {
constexpr float kScreen = 0.0f;
constexpr float kPopup = -5.0f;  // popups sit in front of every screen
}  // namespace depth

// A full-view screen object with its background picture, rectangle and transparency group;
// the Screen component of type S is added and its id set.
template <class S>
S* MakeScreen(eng::SceneObject* parent, const std::string& id, const std::string& background);

// A popup root (full-view dimming backdrop that swallows taps) with a panel child of `size`
// that is the popup's animContainer; the Popup component of type P is added.
template <class P>
P* MakePopup(eng::SceneObject* parent, const std::string& name, const std::string& panelImage, eng::Vec2 size);

eng::SceneObject* MakeLabel(eng::SceneObject* parent, const std::string& name, const std::string& text, float size,
                            eng::Vec3 localPos, eng::Color color = eng::Color::White());
// A button named `name` (automation taps it by that name) with a sprite body, a label and a
// ButtonSound of soundId ("" for none).
eng::SceneObject* MakeButton(eng::SceneObject* parent, const std::string& name, const std::string& image,
                             eng::Vec2 size, const std::string& label, eng::Vec3 localPos,
                             std::function<void()> onClick, const std::string& soundId = "button");

// Non-template parts of the two makers.
eng::SceneObject* MakeScreenObject(eng::SceneObject* parent, const std::string& id, const std::string& background);
eng::SceneObject* MakePopupObject(eng::SceneObject* parent, const std::string& name, const std::string& panelImage,
                                  eng::Vec2 size, eng::SceneObject** panel);

template <class S>
S* MakeScreen(eng::SceneObject* parent, const std::string& id, const std::string& background) {
  S* s = MakeScreenObject(parent, id, background)->template AddComponent<S>();
  s->id = id;
  return s;
}

template <class P>
P* MakePopup(eng::SceneObject* parent, const std::string& name, const std::string& panelImage, eng::Vec2 size) {
  eng::SceneObject* panel = nullptr;
  P* p = MakePopupObject(parent, name, panelImage, size, &panel)->template AddComponent<P>();
  p->animContainer = panel;
  return p;
}

}  // namespace quorvel::ui
