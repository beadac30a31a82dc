#pragma once
// Building blocks of the Sudoku screens: themed pictures, labels and the widget kit's buttons
// in the Sudoku's style on the 7.2 x 12.8 view. A themed element carries a ThemeGraphicBehaviour with its colour item
// id, so it takes the active theme's colour on its first frame and again on every theme change. Positions are local to
// the parent; smaller z is in front.
#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/scene.h"
#include "widgets/button.h"

namespace quorvel::Sudoku::ui {

// Depths of the layers of the scene.
namespace depth {
constexpr float kScreen = 0.0f;
constexpr float kTopBar = -2.0f;
constexpr float kPopupBackdrop = -6.0f;
constexpr float kPopup = -6.5f;
}  // namespace depth

eng::SceneObject* Node(eng::SceneObject* parent, const std::string& name, eng::Vec3 pos = {});
// A picture "sudoku/<image>"; themeId empty: keeps `tint`.
eng::SceneObject* Picture(eng::SceneObject* parent, const std::string& name, const std::string& image, eng::Vec2 size,
                          eng::Vec3 pos, const std::string& themeId = {}, eng::Color tint = eng::Color::White());
eng::SceneObject* Label(eng::SceneObject* parent, const std::string& name, const std::string& text, float size,
                        eng::Vec3 pos, const std::string& themeId, eng::Align align = eng::Align::Center,
                        bool bold = true);

using widgets::ButtonLook;
using widgets::FitEdge;
using widgets::kEdgeWidth;
// The look every Sudoku button starts from: the accent pill with its word in the accent text
// colour and the control outline.
ButtonLook ThemedLook();
// A round icon button's look (the screens' small round buttons): the circle in the panel
// colour, the icon in the panel's icon colour, centred.
ButtonLook RoundButtonLook(float side, float iconSide, const std::string& icon);
// The Sudoku's style of the kit's buttons: pictures under "sudoku/", colour items from the
// active theme, a short squash and the "button" sound on a press.
const widgets::ButtonStyle& ThemedButtonStyle();
// A tappable button named `name` (what `click NAME` taps). Its label object is
// "<name>/Label", its icon "<name>/Icon".
eng::SceneObject* Button(eng::SceneObject* parent, const std::string& name, const ButtonLook& look, eng::Vec3 pos,
                         std::function<void()> onClick);
// A full-view dimming image that takes every tap (behind a popup's panel).
eng::SceneObject* Backdrop(eng::SceneObject* parent, const std::string& name, float alpha);

void SetText(eng::SceneObject* label, const std::string& text);
eng::Color ThemeColor(const std::string& itemId);  // white when no theme manager
// The block game's reduce-motion switch (the same stored key): things appear where they go.
bool ReduceMotion();

}  // namespace quorvel::Sudoku::ui

namespace quorvel::Sudoku::ui {

// A popup's objects: the root (what the popup component goes on), its dimming backdrop and
// the panel that zooms in (the popup's animContainer).
struct PopupFrame {  // plain result of a builder, not kept across frames
  eng::SceneObject* root = nullptr;
  eng::SceneObject* panel = nullptr;
  float halfHeight = 0;  // of the panel
};
// panelImage: "panel_tall" (5.6 x 7.4) or "panel_short" (5.6 x 5.06), centred at panelY.
PopupFrame MakePopupFrame(eng::SceneObject* parent, const std::string& name, const std::string& panelImage,
                          float panelY = 0.3f);

}  // namespace quorvel::Sudoku::ui
