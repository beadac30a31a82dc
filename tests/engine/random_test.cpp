// The seedable random source: the range rules the game's draws rely on.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace {
using namespace eng;

TEST(Random, ASeedReplaysTheSameDraws) {
  auto draws = [](uint64_t seed) {
    rng::Seed(seed);
    std::vector<float> v;
    for (int i = 0; i < 20; ++i) v.push_back(i % 2 ? rng::Value() : static_cast<float>(rng::Range(0, 1000)));
    return v;
  };
  EXPECT_EQ(draws(42), draws(42));
  EXPECT_NE(draws(42), draws(43));
}

TEST(Random, IntegerRangesExcludeTheirMaximum) {
  rng::Seed(7);
  struct Case {
    int min, max;
  };
  for (const Case c : {Case{0, 3}, Case{-2, 2}, Case{5, 6}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = rng::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;  // every value comes out
  }
  // An empty or inverted range gives its minimum; the widest range does not overflow.
  EXPECT_EQ(rng::Range(4, 4), 4);
  EXPECT_EQ(rng::Range(9, 2), 9);
  for (int i = 0; i < 100; ++i) EXPECT_LT(rng::Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, FloatRangesIncludeBothEnds) {
  rng::Seed(11);
  float lo = 1, hi = 0;
  for (int i = 0; i < 5000; ++i) {
    const float v = rng::Range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.5f);
    const float u = rng::Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    lo = std::min(lo, u);
    hi = std::max(hi, u);
  }
  EXPECT_LT(lo, 0.01f);  // spread over the whole interval
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(rng::Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
