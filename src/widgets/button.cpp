/*
 * Assembles a button as a small object tree: the root holds the body picture, the collider and the
 * tap component, and the optional edge, icon and label are children layered by z. ButtonLook gives
 * images, sizes and colour items, while ButtonStyle's hooks do the painting, lettering and press
 * handling, so the kit needs no knowledge of themes.
 */
#include "widgets/button.h"

#include <utility>

namespace widgets {

namespace {

eng::SceneObject* Picture(eng::SceneObject* parent, const std::string& name, const std::string& image, eng::Vec2 size,
                          eng::Vec3 pos, int order, const std::string& colourItem, const ButtonStyle& style) {
  eng::SceneObject* o = eng::CreateObject(name, parent);
  o->SetLocalPosition(pos);
  o->AddSprite(style.imageFolder + image, size).order = order;
  // Called after the sprite is added, since a paint hook may look for the graphic.
  if (!colourItem.empty() && style.paint) style.paint(o, colourItem);
  return o;
}

}  // namespace

eng::SceneObject* MakeButton(eng::SceneObject* parent, const std::string& name, const ButtonLook& look,
                             eng::Vec3 localPos, std::function<void()> onClick, const ButtonStyle& style) {
  eng::SceneObject* b = Picture(parent, name, look.image, look.size, localPos, 0, look.faceTheme, style);
  b->layer = eng::layers::UI;
  b->AddCollider(look.size);
  auto* tap = b->AddComponent<eng::Button>();
  // A press hook takes over the wiring: onClick is moved into it and not added here, so the hook
  // must see that it is called.
  if (style.press) {
    style.press(b, *tap, std::move(onClick));
  } else if (onClick) {
    tap->AddListener(std::move(onClick));
  }
  // The child is named plain "Edge", without the prefix below, because FitEdge finds it by that
  // name.
  if (!look.edgeTheme.empty()) {
    // Behind the body (larger z), the same shape a little larger.
    Picture(b, "Edge", look.image, {look.size.x + 2 * kEdgeWidth, look.size.y + 2 * kEdgeWidth}, {0, 0, 0.004f}, 0,
            look.edgeTheme, style);
  }
  const std::string prefix = style.childNamesFromButton ? name : "";
  // Icon and word sit just in front of the body.
  if (!look.icon.empty())
    Picture(b, prefix + "Icon", look.icon, look.iconSize, {look.iconOffset.x, look.iconOffset.y, -0.01f},
            style.iconOrder, look.iconTheme, style);
  if (!look.label.empty()) {
    eng::SceneObject* l = eng::CreateObject(prefix + "Label", b);
    // At -0.02 the word lies in front of the icon at -0.01.
    l->SetLocalPosition({look.labelOffset.x, look.labelOffset.y, -0.02f});
    eng::Text& t = l->AddText(look.label, look.labelSize);
    if (style.letter) style.letter(t);
    if (!look.labelTheme.empty() && style.paint) style.paint(l, look.labelTheme);
  }
  return b;
}

ButtonLook RoundButtonLook(const std::string& image, eng::Vec2 size, eng::Vec2 iconSize, const std::string& icon,
                           float iconRise) {
  ButtonLook look;
  look.image = image;
  look.size = size;
  look.icon = icon;
  look.iconSize = iconSize;
  look.iconOffset = {0, iconRise};
  return look;
}

// To be called after the body sprite's size changes, as the edge is sized only once at building.
// It leaves the collider alone, and does nothing for a null button or one without an edge.
void FitEdge(eng::SceneObject* button) {
  eng::SceneObject* edge = button ? button->FindChild("Edge") : nullptr;
  if (edge && edge->sprite() && button->sprite())
    edge->sprite()->size = {button->sprite()->size.x + 2 * kEdgeWidth, button->sprite()->size.y + 2 * kEdgeWidth};
}

}  // namespace widgets
