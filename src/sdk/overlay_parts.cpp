/*
 * Builds the small scene objects that the demo network's screens are made of. Child creates a
 * placed object, the other builders add text, a sprite or a click handler to it, and Badge
 * combines a box with a label. Each builder that returns an object hands it back for further parts
 * to be attached, with positions relative to its parent.
 */
#include "sdk/overlay_parts.h"

#include "platform/ui.h"

namespace sdk::demo {

eng::SceneObject* Child(eng::SceneObject* parent, const std::string& name, eng::Vec3 local) {
  eng::SceneObject* o = eng::CreateObject(name, parent);
  o->SetLocalPosition(local);
  o->layer = eng::layers::UI;
  return o;
}

// The text is parented to whatever object it describes, so it moves with it; the style is set
// after AddText, which takes only the string and the size.
eng::SceneObject* Label(eng::SceneObject* parent, const std::string& name, eng::Vec3 local, const std::string& text,
                        float size, eng::Color color, eng::Align align, bool bold) {
  eng::SceneObject* o = Child(parent, name, local);
  eng::Text& t = o->AddText(text, size);
  t.color = color;
  t.align = align;
  t.bold = bold;
  return o;
}

// A tinted picture used as a coloured surface.
eng::SceneObject* Box(eng::SceneObject* parent, const std::string& name, eng::Vec3 local, eng::Vec2 size,
                      eng::Color color, const char* image) {
  eng::SceneObject* o = Child(parent, name, local);
  eng::Sprite& s = o->AddSprite(image, size);
  s.tint = color;
  return o;
}

eng::SceneObject* Picture(eng::SceneObject* parent, const std::string& name, eng::Vec3 local, const std::string& image,
                          eng::Vec2 size) {
  eng::SceneObject* o = Child(parent, name, local);
  o->AddSprite(image, size);
  return o;
}

eng::SceneObject* MakeButton(eng::SceneObject* parent, const std::string& name, eng::Vec3 local,
                             const std::string& image, eng::Vec2 size, std::function<void()> onClick) {
  eng::SceneObject* o = Picture(parent, name, local, image, size);
  // The collider takes the picture's size, so the area that reacts to a press matches what is
  // drawn.
  o->AddCollider(size);
  o->AddComponent<eng::Button>()->AddListener(std::move(onClick));
  return o;
}

// "Ad" badge every advert of the network carries.
void Badge(eng::SceneObject* parent, eng::Vec3 local, float scale) {
  eng::SceneObject* badge = Box(parent, "AdBadge", local, {0.7f * scale, 0.42f * scale}, eng::Color::White(),
                                "button_orange");
  // Offsets and text size follow scale, but the depth step stays at -0.01 so the text sits just in
  // front of its box.
  Label(badge, "AdBadgeText", {0, -0.02f * scale, -0.01f}, "Ad", 0.26f * scale, kBadgeText);
}

}  // namespace sdk::demo
