// Naked subsets: k cells of a unit holding only k digits between them keep those digits to
// themselves. Hidden subsets: k digits with only k places in a unit fill those cells, which
// lose every other candidate.
#include "combinations.h"
#include "technique.h"

namespace sudoku {

namespace {

// Units are tried in turn and the first set that removes a candidate ends the call, so one call
// makes at most one step.
bool naked(Board& b, int k) {
  const Shape& s = b.shape();
  std::uint32_t masks[kMaxSize];
  int where[kMaxSize];
  for (int u = 0; u < 3 * s.n; ++u) {
    const auto& unit = s.units[u];
    int count = 0, open = 0;
    for (int i = 0; i < s.n; ++i) {
      const int c = unit[i];
      if (b.value(c)) continue;
      ++open;
      const int p = popcount(b.cand(c));
      // A cell with fewer than k candidates can still belong: {1,2}, {2,3} and {1,3} form a
      // triple, as their union has three digits.
      if (p >= 2 && p <= k) {
        masks[count] = b.cand(c);
        where[count++] = i;
      }
    }
    // With k or fewer open cells, no open cell would be left outside the set to lose anything.
    if (open <= k || count < k) continue;
    // Bits of chosen index masks, not the unit, so where turns them back into unit positions.
    const bool found = forEachLockedSet(masks, count, k, [&](std::uint32_t chosen, std::uint32_t digits) {
      std::uint32_t inSet = 0;
      for (int j = 0; j < count; ++j)
        if (chosen & (1u << j)) inSet |= 1u << where[j];
      bool changed = false;
      for (int i = 0; i < s.n; ++i)
        if (!(inSet & (1u << i)) && !b.value(unit[i])) changed |= b.eliminate(unit[i], digits);
      if (changed) {
        auto& pattern = b.notePattern(u, digits);
        for (int i = 0; i < s.n; ++i)
          if (inSet & (1u << i)) pattern.cells.push_back(unit[i]);
      }
      // True stops the walk at once, so masks, read before these eliminations, are not used again.
      // False lets it go on past a set that removes nothing.
      return changed;
    });
    if (found) return true;
  }
  return false;
}

// The same walk with the roles swapped: the items are digits and their bits are positions in the
// unit.
bool hidden(Board& b, int k) {
  const Shape& s = b.shape();
  std::uint32_t places[kMaxSize];
  int digitOf[kMaxSize];
  for (int u = 0; u < 3 * s.n; ++u) {
    const auto& unit = s.units[u];
    int count = 0, open = 0;
    for (int c : unit) open += b.value(c) == 0;
    if (open <= k) continue;
    for (int d = 1; d <= s.n; ++d) {
      const std::uint32_t pos = b.positions(u, d);
      const int p = popcount(pos);
      if (p >= 2 && p <= k) {
        places[count] = pos;
        digitOf[count++] = d;
      }
    }
    if (count < k) continue;
    const bool found = forEachLockedSet(places, count, k, [&](std::uint32_t chosen, std::uint32_t cellsMask) {
      Mask keep = 0;
      for (int j = 0; j < count; ++j)
        if (chosen & (1u << j)) keep |= digitBit(digitOf[j]);
      bool changed = false;
      // If 4 and 6 both fit only at positions 1 and 4, those two cells lose every digit except 4
      // and 6.
      for (int i = 0; i < s.n; ++i)
        if (cellsMask & (1u << i)) changed |= b.eliminate(unit[i], ~keep & s.all);
      if (changed) {
        auto& pattern = b.notePattern(u, keep);
        for (int i = 0; i < s.n; ++i)
          if (cellsMask & (1u << i)) pattern.cells.push_back(unit[i]);
      }
      return changed;
    });
    if (found) return true;
  }
  return false;
}

}  // namespace

bool nakedPair(Board& b) { return naked(b, 2); }
bool nakedTriple(Board& b) { return naked(b, 3); }
bool nakedQuad(Board& b) { return naked(b, 4); }
bool hiddenPair(Board& b) { return hidden(b, 2); }
bool hiddenTriple(Board& b) { return hidden(b, 3); }
bool hiddenQuad(Board& b) { return hidden(b, 4); }

}  // namespace sudoku
