/*
 * Turns a tween's linear progress into eased progress, with one closed formula per curve. Evaluate
 * answers both ends itself, so each curve gives exactly 0 and 1 there whatever the rounding; in
 * between, the Back curves leave that range.
 */
#include <cmath>

#include "platform/tween.h"

namespace eng::tw {
namespace {
constexpr float kPi = 3.14159265358979f;
// Sets how far the Back curves overshoot: OutBack peaks at about 1.1 near t = 0.58.
constexpr float kBack = 1.70158f;

// Four parabolas that meet at height 1: each shifts t to the middle of its arc and lifts the low
// point, as in 0.25 + 0.75 = 1 at t = 2 / d.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::Default:
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 + 4 * (t - 1) * (t - 1) * (t - 1);
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Ease::InOutBack: {
      const float s = kBack * 1.525f;
      // Both halves give 0.5 at the middle, so the curve has no jump.
      if (t < 0.5f) {
        const float u = 2 * t;
        return 0.5f * (u * u * ((s + 1) * u - s));
      }
      const float u = 2 * t - 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
  }
  return t;
}

}  // namespace eng::tw
