#pragma once
// The widget kit's buttons, one for every game's screens (the block game's screens and panels,
// the leaderboard, the Sudoku): what a button looks like (ButtonLook), how it is put together
// (body picture, collider, tap, an optional outline, icon and word, always in that order), the
// round icon button's look, and fitting an outline after a resize. What differs between the
// games is their ButtonStyle: where their pictures live, how a colour item is painted (the
// Sudoku's themes), how a word is lettered and how a press feels. Positions are local to the
// parent on the 7.2 x 12.8 view; smaller z is in front.
#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace widgets {

struct ButtonLook {
  std::string image;  // body picture, inside the style's folder ("button_green", "button_pill" ...)
  eng::Vec2 size{2.5f, 1.0f};
  std::string icon;  // optional picture drawn on the body
  eng::Vec2 iconSize{0.6f, 0.6f};
  eng::Vec2 iconOffset{0, 0};
  std::string label;  // optional word drawn on the body
  float labelSize = 0.4f;
  eng::Vec2 labelOffset{0, 0};
  // Colour items the style paints (the Sudoku's theme items); empty: the picture's own colours.
  std::string faceTheme;
  std::string labelTheme;
  std::string iconTheme;
  // An outline just outside the body in this colour item, so the button's edge shows on a
  // backdrop of its own colour (a white button on a white panel); empty: none.
  std::string edgeTheme;
};

// World units the outline stands out of the body on each side.
inline constexpr float kEdgeWidth = 0.045f;

// How one game draws the kit's buttons.
struct ButtonStyle {
  std::string imageFolder;            // put before every picture name ("sudoku/")
  bool childNamesFromButton = false;  // icon/word named "<name>Icon"/"<name>Label", else "Icon"/"Label"
  int iconOrder = 0;                  // the icon's draw order among equal depths
  // Paints a picture or word with a colour item (null: colour items are not used).
  std::function<void(eng::SceneObject* obj, const std::string& colourItem)> paint;
  // Letters a button's word (colour, outline, weight, order).
  std::function<void(eng::Text& text)> letter;
  // Wires the tap: the press feedback and then `onClick` (which may be empty).
  std::function<void(eng::SceneObject* button, eng::Button& tap, std::function<void()> onClick)> press;
};

// A tappable button named `name` (what `click NAME` taps): body, collider, eng::Button, then
// the outline ("Edge"), the icon and the word.
eng::SceneObject* MakeButton(eng::SceneObject* parent, const std::string& name, const ButtonLook& look,
                             eng::Vec3 localPos, std::function<void()> onClick, const ButtonStyle& style);

// A round icon button's look: the body `image` of `size`, the icon of `iconSize` at its
// centre moved up by `iconRise`, no word.
ButtonLook RoundButtonLook(const std::string& image, eng::Vec2 size, eng::Vec2 iconSize, const std::string& icon,
                           float iconRise = 0);

// After a button's body was resized: its outline ("Edge") follows.
void FitEdge(eng::SceneObject* button);

}  // namespace widgets
