/*
 * Spreads one 64-bit seed over four state words, then steps that state once per number, so each
 * draw depends on how many came before it.
 */
#include "rules/random.h"

namespace rules {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Stream::Stream(uint64_t seed) {
  // SplitMix advances `seed`, a local copy, on every call, which gives each word its own value.
  for (auto& word : s_) word = SplitMix(seed);
}

uint64_t Stream::Next() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Stream::Range(int minInclusive, int maxExclusive) {
  // Returns without calling Next, so an empty range uses up no draw.
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Spans are below 2^32, so the remainder's bias is below 2^-32.
  return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

}  // namespace rules
