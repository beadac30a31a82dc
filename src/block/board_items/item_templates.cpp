#include "block/board_items/item_templates.h"

#include "block/board_items/bomb.h"
#include "block/board_items/rocket.h"
#include "block/board_items/time_add.h"

namespace block {

namespace special_templates {

namespace {

using eng::Color;
using eng::SceneObject;

constexpr float kPieceSize = 0.8f;  // a jewel's drawn size

// The number drawn on a bomb or a marker: white with a dark rim, readable on any jewel.
void AddCount(SceneObject* piece, eng::Vec3 at, float size) {
  auto* label = eng::CreateObject("Count", piece);
  label->SetLocalPosition(at);
  auto& t = label->AddText("0", size);
  t.color = Color::White();
  t.outline = Color(0.05f, 0.05f, 0.12f, 0.9f);
  t.order = 12;
}

}  // namespace

eng::Template BombTemplate() {
  return [](SceneObject* parent) {
    auto* o = eng::CreateObject("Bomb", parent);
    o->AddSprite("bomb", {kPieceSize, kPieceSize}).order = 10;
    // The bomb's body centre is at (46, 56) of its 100 x 100 picture.
    AddCount(o, {-0.04f * kPieceSize, -0.06f * kPieceSize, -0.01f}, 0.3f);
    o->AddComponent<Bomb>();
    return o;
  };
}

eng::Template RocketTemplate() {
  return [](SceneObject* parent) {
    auto* o = eng::CreateObject("Rocket", parent);
    o->AddSprite("rocket", {kPieceSize, kPieceSize}).order = 10;
    o->SetLocalScale(0.2f);  // grows to the board's scale when placed
    o->AddComponent<Rocket>();
    return o;
  };
}

eng::Template RocketFlyTemplate() {
  return [](SceneObject* parent) {
    auto* o = eng::CreateObject("RocketFly", parent);
    // Drawn pointing up; the keeper turns it for the other directions.
    o->AddSprite("rocket_flier", {0.62f, 1.24f}).order = 15;
    o->AddComponent<RocketFly>();
    return o;
  };
}

eng::Template TimeAddTemplate() {
  return [](SceneObject* parent) {
    auto* o = eng::CreateObject("TimeAdd", parent);
    o->AddSprite("time_add", {kPieceSize, kPieceSize}).order = 10;
    // The stopwatch's face is centred at (50, 55) of its 100 x 100 picture.
    AddCount(o, {0, -0.05f * kPieceSize, -0.01f}, 0.28f);
    o->AddComponent<TimeAdd>();
    return o;
  };
}

}  // namespace special_templates

}  // namespace block
