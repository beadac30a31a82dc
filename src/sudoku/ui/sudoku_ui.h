#pragma once
// Building blocks of the Sudoku screens: themed pictures, labels and buttons on the 7.2 x 12.8
// view. A themed element carries a ThemeGraphicBehaviour with its colour item id, so it takes
// the active theme's colour on its first frame and again on every theme change. Positions are
// local to the parent; smaller z is in front.
#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/scene.h"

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

struct ButtonLook {
  std::string image = "button_pill";
  eng::Vec2 size{4.4f, 1.1f};
  std::string faceTheme = "accent";  // the body's colour item
  std::string label;
  float labelSize = 0.38f;
  std::string labelTheme = "accent_text";
  eng::Vec2 labelOffset{0, 0.03f};
  std::string icon;  // optional picture on the body
  eng::Vec2 iconSize{0.6f, 0.6f};
  eng::Vec2 iconOffset{0, 0.03f};
  std::string iconTheme = "accent_text";
  // An outline just outside the body, so the button's edge shows on a backdrop of its own
  // colour (a white button on a white panel); empty: none.
  std::string edgeTheme = "control_edge";
};
// World units the outline stands out of the body on each side.
inline constexpr float kEdgeWidth = 0.045f;
// After a button's body was resized: its outline ("Edge") follows.
void FitEdge(eng::SceneObject* button);
// A round icon button's look (the screens' small round buttons): the circle in the panel
// colour, the icon in the accent colour, centred.
ButtonLook RoundButtonLook(float side, float iconSide, const std::string& icon);
// A tappable button named `name` (what `click NAME` taps): body, collider, eng::Button with
// onClick and a short press bounce. Its label object is "<name>/Label", its icon "<name>/Icon".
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
