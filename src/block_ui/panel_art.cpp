/*
 * Builds panel frames, popup pairs and buttons on top of the ui_kit helpers. Icon, label and title
 * places are fractions of the given size, so a piece made in another size keeps its proportions.
 * Frames and backdrops are returned hidden, and the code that opens a popup has to show both.
 */
#include "block_ui/panel_art.h"

#include "block_ui/ui_kit.h"

namespace block_ui {

eng::SceneObject* MakePanelFrame(eng::SceneObject* parent, const std::string& name, eng::Vec3 pos,
                                 const std::string& title, eng::Vec2 size) {
  eng::SceneObject* frame = MakePicture(parent, name, "panel_bg", size, pos);
  frame->layer = eng::layers::UI;
  // The title hangs on the frame and is hidden and scaled with it. At the default height of 7.4 it
  // sits about 2.86 above the centre, slightly in front of the picture.
  if (!title.empty())
    MakeLabel(frame, name + "Title", title, 0.62f, {0, size.y * 0.386f, -0.02f}, palette::kPanelTitle);
  frame->SetActive(false);
  return frame;
}

PopupParts MakePopupParts(eng::SceneObject* root, const std::string& backdropName, float shade,
                          const std::string& frameName, float frameY, const std::string& title, eng::Vec2 size) {
  // Backdrop and frame are siblings under root, so hiding one leaves the other as it was.
  eng::SceneObject* backdrop = MakeBackdrop(root, backdropName, depth::kPanelBackdrop, shade);
  backdrop->SetActive(false);
  return {backdrop, MakePanelFrame(root, frameName, {0, frameY, depth::kPanel}, title, size)};
}

eng::SceneObject* MakeWideButton(eng::SceneObject* parent, const std::string& name, const std::string& body,
                                 const std::string& icon, const std::string& word, eng::Vec3 pos,
                                 std::function<void()> onClick, eng::Vec2 size) {
  widgets::ButtonLook look;
  look.image = body;
  look.size = size;
  look.icon = icon;
  look.iconSize = {size.y * 0.58f, size.y * 0.58f};
  // For the default 3.9 x 1.35 button the icon's centre lies at x = -1.95 + 0.74 = -1.21.
  look.iconOffset = {-size.x * 0.5f + size.y * 0.55f, size.y * 0.04f};
  look.label = word;
  look.labelSize = size.y * 0.33f;
  // Without an icon the word is centred; with one it moves right, by 0.405 at the default height.
  look.labelOffset = {icon.empty() ? 0.0f : size.y * 0.3f, size.y * 0.02f};
  return MakeButton(parent, name, look, pos, std::move(onClick));
}

eng::SceneObject* MakeRoundButton(eng::SceneObject* parent, const std::string& name, const std::string& icon,
                                  eng::Vec3 pos, std::function<void()> onClick, eng::Vec2 size) {
  const widgets::ButtonLook look = widgets::RoundButtonLook("button_round", size, {size.x * 0.58f, size.y * 0.58f},
                                                            icon, size.y * 0.04f);
  return MakeButton(parent, name, look, pos, std::move(onClick));
}

}  // namespace block_ui
