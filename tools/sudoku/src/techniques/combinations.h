// Walks the k-element subsets of a list of bitmasks whose union has exactly k bits (the shape of
// every naked or hidden subset and every fish), calling `hit(chosen, unionMask)` on each until
// it returns true. `chosen` has bit i set for item i.
#pragma once

#include <cstdint>

#include "shape.h"

namespace sudoku {

template <typename Hit>
bool forEachLockedSet(const std::uint32_t* items, int count, int k, Hit&& hit, int start = 0, int depth = 0,
                      std::uint32_t chosen = 0, std::uint32_t unionMask = 0) {
  if (popcount(unionMask) > k) return false;
  if (depth == k) return popcount(unionMask) == k && hit(chosen, unionMask);
  for (int i = start; i <= count - (k - depth); ++i)
    if (forEachLockedSet(items, count, k, hit, i + 1, depth + 1, chosen | (1u << i), unionMask | items[i])) return true;
  return false;
}

}  // namespace sudoku
