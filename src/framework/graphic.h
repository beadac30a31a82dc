#pragma once
// The graphic of an interface object: its sprite, else its text. Colour animations and the
// text swap read and write it.
#include <string>

#include "platform/scene.h"

namespace quorvel {

inline bool HasGraphic(const eng::SceneObject& o) { return o.sprite() || o.text(); }

inline eng::Color GraphicColor(const eng::SceneObject& o) {
  if (const eng::Sprite* s = o.sprite()) return s->tint;
  if (const eng::Text* t = o.text()) return t->color;
  return eng::Color::White();
}

inline void SetGraphicColor(eng::SceneObject& o, eng::Color c) {
  if (eng::Sprite* s = o.sprite()) s->tint = c;
  else if (eng::Text* t = o.text()) t->color = c;
}

inline void SetGraphicText(eng::SceneObject& o, const std::string& text) {
  if (eng::Text* t = o.text()) t->text = text;
}

}  // namespace quorvel
