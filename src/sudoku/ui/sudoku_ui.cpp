/*
 * Builds the Sudoku screens' objects in steps: Node places an empty object, and Picture and Label
 * add a graphic to it and, given an item id, the component that colours it from the theme. Buttons
 * are assembled by widgets::MakeButton, with ThemedButtonStyle supplying the image folder, the
 * painting and the reaction to a press. MakePopupFrame puts a backdrop and a panel under one root.
 */
#include "sudoku/ui/sudoku_ui.h"

#include "framework/sound_manager.h"
#include "platform/camera.h"
#include "platform/prefs.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "sudoku/theme/theme_manager.h"

namespace quorvel::Sudoku::ui {

eng::SceneObject* Node(eng::SceneObject* parent, const std::string& name, eng::Vec3 pos) {
  eng::SceneObject* o = eng::CreateObject(name, parent);
  o->SetLocalPosition(pos);
  return o;
}

eng::SceneObject* Picture(eng::SceneObject* parent, const std::string& name, const std::string& image, eng::Vec2 size,
                          eng::Vec3 pos, const std::string& themeId, eng::Color tint) {
  eng::SceneObject* o = Node(parent, name, pos);
  // The tint shows until the theme paints over it, and stays if there is no theme manager or the
  // id is unknown.
  o->AddSprite("sudoku/" + image, size).tint = tint;
  if (!themeId.empty()) o->AddComponent<ThemeGraphicBehaviour>(themeId);
  return o;
}

eng::SceneObject* Label(eng::SceneObject* parent, const std::string& name, const std::string& text, float size,
                        eng::Vec3 pos, const std::string& themeId, eng::Align align, bool bold) {
  eng::SceneObject* o = Node(parent, name, pos);
  eng::Text& t = o->AddText(text, size);
  t.align = align;
  t.bold = bold;
  // Added after the text, because the component looks for a graphic in its OnCreate.
  if (!themeId.empty()) o->AddComponent<ThemeGraphicBehaviour>(themeId);
  return o;
}

ButtonLook ThemedLook() {
  ButtonLook look;
  look.image = "button_pill";
  look.size = {4.4f, 1.1f};
  look.faceTheme = "accent";
  look.labelSize = 0.38f;
  look.labelTheme = "accent_text";
  look.labelOffset = {0, 0.03f};
  look.iconOffset = {0, 0.03f};
  look.iconTheme = "accent_text";
  look.edgeTheme = "control_edge";
  return look;
}

ButtonLook RoundButtonLook(float side, float iconSide, const std::string& icon) {
  // The kit's round look fills in only the image, size and icon fields, so those are copied onto
  // the themed look, which keeps its edge colour.
  ButtonLook look = ThemedLook();
  const ButtonLook round = widgets::RoundButtonLook("button_circle", {side, side}, {iconSide, iconSide}, icon);
  look.image = round.image;
  look.size = round.size;
  look.icon = round.icon;
  look.iconSize = round.iconSize;
  look.iconOffset = round.iconOffset;
  look.faceTheme = "panel";
  look.iconTheme = "panel_icon";
  return look;
}

const widgets::ButtonStyle& ThemedButtonStyle() {
  // Built on the first call and shared by every button, so the returned reference stays valid.
  static const widgets::ButtonStyle style = [] {
    widgets::ButtonStyle s;
    s.imageFolder = "sudoku/";
    s.paint = [](eng::SceneObject* o, const std::string& item) { o->AddComponent<ThemeGraphicBehaviour>(item); };
    s.press = [](eng::SceneObject* b, eng::Button& tap, std::function<void()> onClick) {
      const eng::ObjRef self(b);
      tap.AddListener([self, onClick = std::move(onClick)] {
        // A short squash so a tap is felt; the action does not wait for it.
        if (eng::SceneObject* o = self.get()) {
          // Ends a squash still running from a quick earlier tap, so two tweens don't drive the
          // scale together. The button is taken to rest at scale 1: it drops to 0.92 and returns
          // in 0.16 s.
          eng::tw::Kill(o);
          o->SetLocalScale(0.92f);
          eng::tw::Scale(o, 1.0f, 0.16f).SetEase(eng::tw::Ease::OutBack).SetRealtime();
        }
        // Runs last, so this listener does not touch the button again after the action.
        if (onClick) onClick();
      });
      b->AddComponent<ButtonSound>()->soundId = "button";
    };
    return s;
  }();
  return style;
}

eng::SceneObject* Button(eng::SceneObject* parent, const std::string& name, const ButtonLook& look, eng::Vec3 pos,
                         std::function<void()> onClick) {
  return widgets::MakeButton(parent, name, look, pos, std::move(onClick), ThemedButtonStyle());
}

eng::SceneObject* Backdrop(eng::SceneObject* parent, const std::string& name, float alpha) {
  // The larger z puts it behind a panel at z 0. The 0.2 added to the size reaches 0.1 past each
  // edge of the view.
  eng::SceneObject* o = Node(parent, name, {0, 0, 0.05f});
  const eng::Vec2 size{eng::camera::kViewWidth + 0.2f, eng::camera::kViewHeight + 0.2f};
  eng::Sprite& veil = o->AddSprite("sudoku/cell", size);
  veil.tint = eng::Color(0.02f, 0.04f, 0.10f, alpha);
  veil.fillsBars = true;  // the bars dim with the view
  o->layer = eng::layers::UI;
  o->AddCollider(size);
  o->AddComponent<eng::ClickBlocker>();
  return o;
}

void SetText(eng::SceneObject* label, const std::string& text) {
  // A null label, or an object without text, is ignored.
  if (label && label->text()) label->text()->text = text;
}

eng::Color ThemeColor(const std::string& itemId) {
  return ThemeManager::Exists() ? ThemeManager::Instance()->ItemColor(itemId) : eng::Color::White();
}

// A key that was never stored reads as 0, which leaves motion on; only 1 reduces it.
bool ReduceMotion() { return eng::prefs::Typed().GetInt("BlockVartelblock_reduce_motion", 0) == 1; }

}  // namespace quorvel::Sudoku::ui

namespace quorvel::Sudoku::ui {

PopupFrame MakePopupFrame(eng::SceneObject* parent, const std::string& name, const std::string& panelImage,
                          float panelY) {
  PopupFrame f;
  f.root = Node(parent, name, {0, 0, depth::kPopup});
  Backdrop(f.root, "Backdrop", 0.55f);
  // Any name other than "panel_tall" gets the short size.
  const eng::Vec2 size = panelImage == "panel_tall" ? eng::Vec2{5.8f, 7.67f} : eng::Vec2{5.8f, 5.24f};
  f.panel = Picture(f.root, "Panel", panelImage, size, {0, panelY, 0}, "panel");
  // Measured from the panel's centre: a tall panel gives 7.67 / 2 = 3.835, so at panelY 0.3 its
  // top edge is at 4.135 in the root.
  f.halfHeight = size.y / 2;
  return f;
}

}  // namespace quorvel::Sudoku::ui
