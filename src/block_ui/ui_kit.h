#pragma once
// Building blocks of the block game's screens (and the leaderboard's): pictures, labels, the
// widget kit's buttons in the block game's style and dimming backdrops on the 7.2 x 12.8 world
// view. Positions are local to the parent; smaller z is in front.
#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/scene.h"
#include "widgets/button.h"
#include "widgets/text_fit.h"

namespace block_ui {

// Depths of the screens, in front of everything the board and tray draw.
namespace depth {
constexpr float kHud = -1.0f;
constexpr float kPanelBackdrop = -5.0f;  // dimming backdrop of a panel
constexpr float kPanel = -5.5f;          // a panel's frame (its contents sit slightly in front)
constexpr float kTopBackdrop = -8.0f;    // the new-best panel over the game-over panel
constexpr float kTopPanel = -8.5f;
constexpr float kFade = -20.0f;  // the black fade between scenes
}  // namespace depth

// Colours of the interface, chosen to sit with the jewels on the deep-blue backgrounds.
namespace palette {
constexpr eng::Color kText = eng::Color::Rgb255(255, 255, 255);
constexpr eng::Color kTextDim = eng::Color::Rgb255(190, 200, 255);
constexpr eng::Color kGold = eng::Color::Rgb255(255, 214, 92);
constexpr eng::Color kOutline = eng::Color::Rgb255(20, 16, 60, 220);
constexpr eng::Color kPanelTitle = eng::Color::Rgb255(255, 236, 170);
}  // namespace palette

eng::SceneObject* MakeNode(eng::SceneObject* parent, const std::string& name, eng::Vec3 localPos);

eng::SceneObject* MakePicture(eng::SceneObject* parent, const std::string& name, const std::string& image,
                              eng::Vec2 size, eng::Vec3 localPos, int order = 0);

eng::SceneObject* MakeLabel(eng::SceneObject* parent, const std::string& name, const std::string& text, float size,
                            eng::Vec3 localPos, eng::Color color = palette::kText,
                            eng::Align align = eng::Align::Center);

// The block game's style of the kit's buttons: pictures by their own names, the word in the
// interface's white with its outline, icon and word named after the button ("<name>Icon",
// "<name>Label"), and the press bounce (ButtonClickEffect) unless pressEffect is false.
const widgets::ButtonStyle& BlockButtonStyle(bool pressEffect = true);

// A tappable button in the block game's style; the object is named `name` so automation can
// tap it.
eng::SceneObject* MakeButton(eng::SceneObject* parent, const std::string& name, const widgets::ButtonLook& look,
                             eng::Vec3 localPos, std::function<void()> onClick, bool pressEffect = true);

// A full-screen black image at `alpha` that swallows taps (the panel's dimming image).
eng::SceneObject* MakeBackdrop(eng::SceneObject* parent, const std::string& name, float z, float alpha);

// Sets the text of a label object (nothing when the object has no text).
void SetLabel(eng::SceneObject* label, const std::string& text);
// The same for a number in a bounded room (`room.size` its full letter height): a number too
// long for it is drawn smaller, never cut. An empty room leaves the size alone.
void SetLabel(eng::SceneObject* label, const std::string& text, widgets::TextRoom room);

// True when the object and all its parents are active and its drawable is visible.
bool IsShown(const eng::SceneObject* obj);

}  // namespace block_ui
