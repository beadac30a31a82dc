/*
 * Evaluates easing curves over keys that the constructor sorts by time; the segment search in
 * Evaluate relies on that order.
 */
#include "framework/animation_curve.h"

#include <algorithm>
#include <utility>

namespace quorvel {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
  // The stable sort keeps keys that share a time in the order given.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear() { return AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }
AnimationCurve AnimationCurve::EaseInOut() { return AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }
AnimationCurve AnimationCurve::Overshoot() {
  return AnimationCurve({{0, 0, 2.5f, 2.5f}, {0.7f, 1.1f, 0, 0}, {1, 1, 0, 0}});
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // Curves have a handful of keys: a linear search is the quickest and allocates nothing.
  size_t i = 1;
  while (keys_[i].time < t) ++i;
  const Key& a = keys_[i - 1];
  const Key& b = keys_[i];
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float s = (t - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per unit of time, so they are scaled by span to fit s, which runs from 0
  // to 1. Overshoot at t = 0.35 has span 0.7 and s = 0.5, giving 0.125 * 0.7 * 2.5 + 0.5 * 1.1,
  // about 0.77.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace quorvel
