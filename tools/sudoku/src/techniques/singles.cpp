// Singles: a digit with one place left in a unit (hidden), a cell with one digit left (naked).
#include "technique.h"

namespace sudoku {

bool hiddenSingle(Board& b) {
  const Shape& s = b.shape();
  // Boxes first: that is where people look for them.
  for (int k = 0; k < 3 * s.n; ++k) {
    const int u = (k + 2 * s.n) % (3 * s.n);
    for (int d = 1; d <= s.n; ++d) {
      const std::uint32_t pos = b.positions(u, d);
      if (pos && !(pos & (pos - 1))) {
        b.place(s.units[u][__builtin_ctz(pos)], d);
        return true;
      }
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
