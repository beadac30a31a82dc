#pragma once
// The orthographic camera. The visible world is a portrait 9:16 rectangle, 7.2 units wide and
// 12.8 high, centred on the origin; the window shows it letterboxed at any size.
#include "platform/math.h"

namespace eng::camera {

constexpr float kViewWidth = 7.2f;
constexpr float kViewHeight = 12.8f;

Vec3 ScreenToWorld(Vec2 windowPixel);  // z = 0
Vec2 WorldToScreen(Vec3 world);
// The window area the view occupies, in window pixels (x, y = top-left).
Rect Viewport();
Vec2 WindowSize();
// Camera offset (screen shake moves the camera, not the scene).
Vec3 Offset();
void SetOffset(Vec3 offset);

}  // namespace eng::camera
