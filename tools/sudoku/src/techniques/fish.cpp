// Basic fish: when a digit's places in k rows all fall in the same k columns, each of those
// columns has its one place for the digit inside those rows, so the rest of the columns lose
// it (and the same with rows and columns swapped). k = 2 X-wing, 3 swordfish, 4 jellyfish.
#include "combinations.h"
#include "technique.h"

namespace sudoku {

namespace {

bool fish(Board& b, int k) {
  const Shape& s = b.shape();
  std::uint32_t places[kMaxSize];
  int lineOf[kMaxSize];
  for (int d = 1; d <= s.n; ++d)
    for (int across = 0; across < 2; ++across) {  // base lines are rows, then columns
      int count = 0;
      for (int i = 0; i < s.n; ++i) {
        const std::uint32_t pos = b.positions(across ? s.colUnit(i) : s.rowUnit(i), d);
        const int p = popcount(pos);
        if (p >= 2 && p <= k) {
          places[count] = pos;
          lineOf[count++] = i;
        }
      }
      if (count < k) continue;
      const bool found = forEachLockedSet(places, count, k, [&](std::uint32_t chosen, std::uint32_t cover) {
        std::uint32_t base = 0;
        for (int j = 0; j < count; ++j)
          if (chosen & (1u << j)) base |= 1u << lineOf[j];
        bool changed = false;
        for (int j = 0; j < s.n; ++j) {
          if (!(cover & (1u << j))) continue;
          const auto& line = s.units[across ? s.rowUnit(j) : s.colUnit(j)];
          for (int i = 0; i < s.n; ++i)  // position i along a cover line is base line i
            if (!(base & (1u << i))) changed |= b.eliminate(line[i], digitBit(d));
        }
        if (changed) {  // the corners: the digit's places on the base lines
          auto& pattern = b.notePattern(-1, digitBit(d));
          for (int j = 0; j < count; ++j)
            if (chosen & (1u << j)) {
              const int unit = across ? s.colUnit(lineOf[j]) : s.rowUnit(lineOf[j]);
              for (std::uint32_t at = places[j]; at; at &= at - 1)
                pattern.cells.push_back(s.units[unit][__builtin_ctz(at)]);
            }
        }
        return changed;
      });
      if (found) return true;
    }
  return false;
}

}  // namespace

bool xWing(Board& b) { return fish(b, 2); }
bool swordfish(Board& b) { return fish(b, 3); }
bool jellyfish(Board& b) { return fish(b, 4); }

}  // namespace sudoku
