#pragma once
// The rectangle of an interface object, in interface units (the world units of the view,
// 7.2 × 12.8 for the whole screen). The anchored position is the object's local position
// (x, y); the size delta is the rectangle's size, and setting it resizes the object's sprite
// and collider with it, so a width or height animation is seen and tapped as it runs.
#include "platform/scene.h"

namespace quorvel {

class RectTransform : public eng::Component {
 public:
  // Takes its first size from the sprite (else the collider) of its object.
  void OnCreate() override;

  eng::Vec2 AnchoredPosition() const { return object().LocalPosition().xy(); }
  void SetAnchoredPosition(eng::Vec2 p);
  eng::Vec2 SizeDelta() const { return size_; }
  void SetSizeDelta(eng::Vec2 size);

  // Safe-area insets (interface units) taken off the top and bottom edges by the fit; the
  // rectangle's centre moves by half their difference.
  float InsetTop() const { return insetTop_; }
  float InsetBottom() const { return insetBottom_; }
  void SetVerticalInsets(float top, float bottom);
  // The y of the rectangle's top and bottom edges in its own local space (after the insets).
  float Top() const { return size_.y / 2; }
  float Bottom() const { return -size_.y / 2; }

 private:
  eng::Vec2 size_{0, 0};
  float insetTop_ = 0;
  float insetBottom_ = 0;
};

}  // namespace quorvel
