/*
 * Converts between window pixels and world units through the largest centred box of the view's
 * shape that fits the window. Both directions share the viewport and the offset, so they must
 * change together; y is negated because pixels count downwards.
 */
#include "platform/camera.h"

#include <algorithm>

#include "engine/runtime.h"

namespace eng::camera {
namespace {
Vec3 gOffset;
}

Vec2 WindowSize() { return RT().backend ? RT().backend->WindowSize() : Vec2{540, 960}; }

Rect Viewport() {
  const Vec2 w = WindowSize();
  const float aspect = kViewWidth / kViewHeight;
  float vw = w.x, vh = w.x / aspect;
  // Full width is tried first. For a 9:16 view, a 1920 × 1080 window would need a height of 3413,
  // so the box becomes 607.5 × 1080 at x = 656.25.
  if (vh > w.y) {
    vh = w.y;
    vw = w.y * aspect;
  }
  return {(w.x - vw) / 2, (w.y - vh) / 2, vw, vh};
}

Vec3 ScreenToWorld(Vec2 px) {
  const Rect v = Viewport();
  // An empty viewport would mean dividing by zero.
  if (v.w <= 0 || v.h <= 0) return {gOffset.x, gOffset.y, 0};
  const float x = (px.x - v.x - v.w / 2) / v.w * kViewWidth;
  const float y = -(px.y - v.y - v.h / 2) / v.h * kViewHeight;
  return {x + gOffset.x, y + gOffset.y, 0};
}

Vec2 WorldToScreen(Vec3 world) {
  const Rect v = Viewport();
  const float x = (world.x - gOffset.x) / kViewWidth * v.w + v.x + v.w / 2;
  const float y = -(world.y - gOffset.y) / kViewHeight * v.h + v.y + v.h / 2;
  return {x, y};
}

Vec3 Offset() { return gOffset; }
void SetOffset(Vec3 offset) { gOffset = offset; }

}  // namespace eng::camera
