#include "platform/random.h"

#include <random>

#include "engine/random_state.h"

namespace eng::rng {
namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 engine(1);
  return engine;
}
}  // namespace

void Seed(uint64_t seed) { Engine().seed(seed); }

uint64_t Next() { return Engine()(); }

int Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Unbiased draw by rejection, identical on every standard library (the distributions of
  // <random> are not), so a seed replays the same game everywhere.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = Next();
  while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Range(float minInclusive, float maxInclusive) {
  // 24 random bits over 2^24 - 1 steps: both 0 and 1 can come out, as the range promises.
  const double u = static_cast<double>(Next() >> 40) / static_cast<double>((1u << 24) - 1);
  float v = static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * u);
  if (minInclusive <= maxInclusive) {
    if (v < minInclusive) v = minInclusive;
    if (v > maxInclusive) v = maxInclusive;
  }
  return v;
}

float Value() { return Range(0.0f, 1.0f); }

}  // namespace eng::rng
