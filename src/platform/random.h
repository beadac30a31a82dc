#pragma once
// The one seedable random source of the game (--seed N makes a run repeatable).
#include <cstdint>

namespace eng::rng {

void Seed(uint64_t seed);
// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// Float in [minInclusive, maxInclusive] (both ends can come out).
float Range(float minInclusive, float maxInclusive);
// Float in [0, 1].
float Value();

}  // namespace eng::rng
