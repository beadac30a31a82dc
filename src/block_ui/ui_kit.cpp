/*
 * Builds the interface's scene objects in layers: MakeNode creates and places a bare object, and
 * the picture, label and backdrop makers hang a sprite, text or collider on it. Buttons go through
 * the widget kit instead, dressed in one of two shared styles. The label setters and IsShown work
 * on finished objects and accept null.
 */
#include "block_ui/ui_kit.h"

#include "block_ui/button_click_effect.h"
#include "platform/camera.h"
#include "platform/ui.h"

namespace block_ui {

eng::SceneObject* MakeNode(eng::SceneObject* parent, const std::string& name, eng::Vec3 localPos) {
  eng::SceneObject* obj = eng::CreateObject(name, parent);
  obj->SetLocalPosition(localPos);
  return obj;
}

eng::SceneObject* MakePicture(eng::SceneObject* parent, const std::string& name, const std::string& image,
                              eng::Vec2 size, eng::Vec3 localPos, int order) {
  eng::SceneObject* obj = MakeNode(parent, name, localPos);
  obj->AddSprite(image, size).order = order;
  return obj;
}

eng::SceneObject* MakeLabel(eng::SceneObject* parent, const std::string& name, const std::string& text, float size,
                            eng::Vec3 localPos, eng::Color color, eng::Align align) {
  eng::SceneObject* obj = MakeNode(parent, name, localPos);
  eng::Text& t = obj->AddText(text, size);
  t.color = color;
  t.align = align;
  t.outline = palette::kOutline;
  // One above a button's icon (order 1) and two above MakePicture's default of 0.
  t.order = 2;
  return obj;
}

const widgets::ButtonStyle& BlockButtonStyle(bool pressEffect) {
  // Both styles are built once, on the first call, and handed out by reference. The bouncing one
  // starts as a copy of the plain one, so the plain one has to come first and a change to it
  // reaches both.
  static const widgets::ButtonStyle plain = [] {
    widgets::ButtonStyle s;
    s.childNamesFromButton = true;
    s.iconOrder = 1;
    s.letter = [](eng::Text& t) {
      t.color = palette::kText;
      t.align = eng::Align::Center;
      t.outline = palette::kOutline;
      t.order = 2;
    };
    return s;
  }();
  static const widgets::ButtonStyle bouncing = [] {
    widgets::ButtonStyle s = plain;
    s.press = [](eng::SceneObject* button, eng::Button& tap, std::function<void()> onClick) {
      // The effect sits on the button itself, so the pointer the listener captures lives as long
      // as the button does. An empty onClick is skipped, which leaves a button that bounces and
      // does nothing else.
      auto* effect = button->AddComponent<ButtonClickEffect>();
      tap.AddListener([effect] { effect->ClickEffect(); });
      if (onClick) tap.AddListener(std::move(onClick));
    };
    return s;
  }();
  return pressEffect ? bouncing : plain;
}

eng::SceneObject* MakeButton(eng::SceneObject* parent, const std::string& name, const widgets::ButtonLook& look,
                             eng::Vec3 localPos, std::function<void()> onClick, bool pressEffect) {
  return widgets::MakeButton(parent, name, look, localPos, std::move(onClick), BlockButtonStyle(pressEffect));
}

eng::SceneObject* MakeBackdrop(eng::SceneObject* parent, const std::string& name, float z, float alpha) {
  // Larger than the view so it also covers the letterbox edges of a resized window.
  eng::Vec2 size{eng::camera::kViewWidth * 1.5f, eng::camera::kViewHeight * 1.5f};
  eng::SceneObject* obj = MakeNode(parent, name, {0, 0, z});
  // An opaque full-screen picture tinted to black: the renderer draws pictures only, and a
  // tint multiplies the picture's colours.
  eng::Sprite& s = obj->AddSprite("menu_bg", size);
  s.tint = eng::Color(0, 0, 0, alpha);
  obj->layer = eng::layers::UI;
  // The collider has the picture's full size, 10.8 x 19.2 on the 7.2 x 12.8 view, so taps beside a
  // panel meet the ClickBlocker too.
  obj->AddCollider(size);
  obj->AddComponent<eng::ClickBlocker>();
  return obj;
}

void SetLabel(eng::SceneObject* label, const std::string& text) {
  if (label && label->text()) label->text()->text = text;
}

void SetLabel(eng::SceneObject* label, const std::string& text, widgets::TextRoom room) {
  if (!label || !label->text()) return;
  label->text()->text = text;
  // The size is worked out from the room's full letter height, not from the label's current size,
  // so a label shrunk for a long number can grow again for a short one.
  if (room.size > 0) label->text()->size = widgets::ShrunkSize(text, room, label->text()->bold);
}

bool IsShown(const eng::SceneObject* obj) {
  if (!obj || !obj->ActiveInHierarchy()) return false;
  // Only a hidden sprite counts against the object here; one without a sprite, such as a label, is
  // judged by its active state alone.
  if (obj->sprite() && !obj->sprite()->visible) return false;
  return true;
}

}  // namespace block_ui
