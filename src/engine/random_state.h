#pragma once
// Engine-side access to the one random source (effects that need their own draws, such as
// shakes, take raw 64-bit values from it).
#include <cstdint>

namespace eng::rng {
uint64_t Next();
}  // namespace eng::rng
