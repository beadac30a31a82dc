/*
 * Keeps an object's size in step with its sprite and collider, and fits the rectangle between top
 * and bottom insets by shrinking and shifting it.
 */
#include "framework/rect_transform.h"

namespace quorvel {

void RectTransform::OnCreate() {
  if (const eng::Sprite* s = object().sprite()) size_ = s->size;
  else if (const eng::BoxCollider* c = object().collider()) size_ = c->size;
}

void RectTransform::SetAnchoredPosition(eng::Vec2 p) {
  const eng::Vec3 l = object().LocalPosition();
  object().SetLocalPosition({p.x, p.y, l.z});
}

void RectTransform::SetSizeDelta(eng::Vec2 size) {
  size_ = size;
  if (eng::Sprite* s = object().sprite()) s->size = size;
  if (eng::BoxCollider* c = object().collider()) c->size = size;
}

void RectTransform::SetVerticalInsets(float top, float bottom) {
  // Undo the previous fit first, so fitting twice gives the same rectangle.
  const float fullHeight = size_.y + insetTop_ + insetBottom_;
  // Needs the old insets, so it comes before they are replaced. From height 12.8 with no insets,
  // top 0.5 and bottom 0.1 give height 12.2 and shift -0.2; the same call again gives shift 0.
  const float shift = ((bottom - top) - (insetBottom_ - insetTop_)) / 2;
  insetTop_ = top;
  insetBottom_ = bottom;
  SetSizeDelta({size_.x, fullHeight - top - bottom});
  const eng::Vec2 p = AnchoredPosition();
  SetAnchoredPosition({p.x, p.y + shift});
}

}  // namespace quorvel
