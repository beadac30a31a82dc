// Singles: a digit with one place left in a unit (hidden), a cell with one digit left (naked).
#include "technique.h"

namespace sudoku {

bool hiddenSingle(Board& b) {
  const Shape& s = b.shape();
  // Boxes first: that is where people look for them.
  for (int k = 0; k < 3 * s.n; ++k) {
    const auto& unit = s.units[(k + 2 * s.n) % (3 * s.n)];
    Mask once = 0, twice = 0;
    for (int c : unit) {
      twice |= once & b.cand(c);
      once |= b.cand(c);
    }
    const Mask only = once & ~twice;
    if (!only) continue;
    const Mask bit = only & (~only + 1);
    for (int c : unit)
      if (b.cand(c) & bit) {
        b.place(c, lowestDigit(bit));
        return true;
      }
  }
  return false;
}

bool nakedSingle(Board& b) {
  const Shape& s = b.shape();
  for (int c = 0; c < s.cells; ++c)
    if (b.value(c) == 0 && popcount(b.cand(c)) == 1) {
      b.place(c, lowestDigit(b.cand(c)));
      return true;
    }
  return false;
}

}  // namespace sudoku
