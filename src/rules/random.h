#pragma once
// The rules' own random stream: every draw that decides a game (the pieces dealt, where a bomb,
// a rocket or an extra-time marker appears, the hard layout, the revive's clearing) comes from
// it, and nothing else does, so an effect's randomness can never change a deal. Seeded by the
// game's seed; the same seed gives the same draws on every machine (xoshiro256**, seeded
// through splitmix64).
#include <array>
#include <cstdint>

namespace rules {

class Stream {
 public:
  explicit Stream(uint64_t seed = 0);

  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  uint64_t Next();

  bool operator==(const Stream&) const = default;

 private:
  std::array<uint64_t, 4> s_{};
};

}  // namespace rules
