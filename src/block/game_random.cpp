/*
 * Holds one module-wide stream beside its seed; Seed and Resume set both together, so GameSeed
 * matches the stream in use.
 */
#include "block/game_random.h"

#include "platform/random.h"

namespace block::game_random {

namespace {
rules::Stream stream;
uint64_t seed = 0;
}  // namespace

rules::Stream& Game() { return stream; }

void Seed(uint64_t s) {
  seed = s;
  stream = rules::Stream(s);
}

void Resume(uint64_t s, const rules::Stream& at) {
  seed = s;
  stream = at;
}

uint64_t GameSeed() { return seed; }

uint64_t LocalSeed() {
  constexpr int kBits = 21;
  uint64_t s = 0;
  // Each pass moves the earlier draws up 21 bits.
  for (int k = 0; k < 3; ++k) s = (s << kBits) | static_cast<uint64_t>(eng::rng::Range(0, 1 << kBits));
  return s;
}

}  // namespace block::game_random
