/*
 * Pins the shape of the tween easing curves by evaluating them directly, with no engine running. A
 * table fixes each listed curve at its start, middle and end, and a second test looks between
 * those points, where overshoot and bounce show.
 */
#include <gtest/gtest.h>

#include "platform/tween.h"

namespace {
using eng::tw::Ease;

struct EaseCase {
  Ease ease;
  const char* name;
  float half;  // value at t = 0.5
};

TEST(Easing, ValuesAtStartMiddleAndEnd) {
  // The middle values follow from the formulas: out quad is 1 - 0.5 * 0.5 = 0.75, and in cubic is
  // 0.5 cubed = 0.125.
  const EaseCase cases[] = {
      {Ease::Default, "default (out quad)", 0.75f},
      {Ease::Linear, "linear", 0.5f},
      {Ease::InQuad, "in quad", 0.25f},
      {Ease::OutQuad, "out quad", 0.75f},
      {Ease::InOutQuad, "in-out quad", 0.5f},
      {Ease::InCubic, "in cubic", 0.125f},
      {Ease::OutCubic, "out cubic", 0.875f},
      {Ease::InOutCubic, "in-out cubic", 0.5f},
      {Ease::InBack, "in back", -0.0876975f},
      {Ease::OutBack, "out back", 1.0876975f},
      {Ease::InOutBack, "in-out back", 0.5f},
      {Ease::OutBounce, "out bounce", 0.765625f},
      {Ease::InSine, "in sine", 0.29289322f},
      {Ease::OutSine, "out sine", 0.70710678f},
      {Ease::InOutSine, "in-out sine", 0.5f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(eng::tw::Evaluate(c.ease, 0.0f), 0.0f) << c.name;
    EXPECT_NEAR(eng::tw::Evaluate(c.ease, 0.5f), c.half, 1e-5f) << c.name;
    EXPECT_FLOAT_EQ(eng::tw::Evaluate(c.ease, 1.0f), 1.0f) << c.name;
  }
}

TEST(Easing, BackOvershootsAndBounceStaysInside) {
  // The back ease-out passes its end value before settling; the back ease-in dips below 0.
  EXPECT_GT(eng::tw::Evaluate(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_LT(eng::tw::Evaluate(Ease::InBack, 0.3f), 0.0f);
  // Steps of 0.01 cover the whole curve; the small margin on the upper bound allows for float
  // rounding.
  for (int i = 0; i <= 100; ++i) {
    const float v = eng::tw::Evaluate(Ease::OutBounce, i / 100.0f);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f + 1e-6f);
  }
}
}  // namespace
