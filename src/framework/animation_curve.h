#pragma once
// An easing curve set in the scene: keys of (time, value, in and out tangents), evaluated
// with cubic Hermite segments between keys and held flat outside them. Values may leave
// [0, 1] (an overshooting zoom).
#include <vector>

namespace quorvel {

class AnimationCurve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
  };

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Key> keys);

  static AnimationCurve Linear();     // 0 → 1 in a straight line
  static AnimationCurve EaseInOut();  // 0 → 1, flat at both ends
  // 0 → 1 rising past 1 (to about 1.1) and settling back: the popups' zoom.
  static AnimationCurve Overshoot();

  float Evaluate(float t) const;
  const std::vector<Key>& Keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace quorvel
