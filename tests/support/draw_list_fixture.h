#pragma once
// Small draw lists for the renderer tests.
#include <filesystem>
#include <string>

#include "engine/backend.h"

namespace eng::sdl::testing {

inline DrawList EmptyList(Vec2 size, Color clear = Color::Rgb255(20, 40, 90)) {
  DrawList list;
  list.windowSize = size;
  list.viewport = {0, 0, size.x, size.y};
  list.clear = clear;
  return list;
}

inline DrawItem RectItem(Vec2 center, Vec2 size, Color color) {
  DrawItem item;
  item.kind = DrawItem::Kind::Rect;
  item.center = center;
  item.size = size;
  item.color = color;
  return item;
}

inline DrawItem SpriteItem(const std::string& image, Vec2 center, Vec2 size, Color tint = Color::White()) {
  DrawItem item;
  item.kind = DrawItem::Kind::Sprite;
  item.image = image;
  item.center = center;
  item.size = size;
  item.color = tint;
  return item;
}

inline DrawItem TextItem(const std::string& text, Vec2 center, float height, int align = 1) {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.text = text;
  item.center = center;
  item.size = {0, height};
  item.align = align;
  return item;
}

// A jewel from the game's art when the art is there; tests that need art skip without it.
inline bool HaveArt(const std::string& image) {
  return std::filesystem::exists(std::string(TESSERA_ASSETS_DIR) + "/art/" + image + ".svg");
}

}  // namespace eng::sdl::testing
