// Locked candidates. Pointing: a box's places for a digit all lie on one line, so the rest of
// that line loses it. Claiming: a line's places for a digit all lie in one box, so the rest of
// that box loses it.
#include "technique.h"

namespace sudoku {

namespace {

// All positions of `d` in `from` share unit `kind` (0 row, 1 column, 2 box); the cells of that
// unit outside `from` lose `d`.
bool lockedIn(Board& b, int from, int d, int kind) {
  const Shape& s = b.shape();
  const auto& cells = s.units[from];
  const std::uint32_t pos = b.positions(from, d);
  if (popcount(pos) < 2) return false;
  int target = -1;
  for (int i = 0; i < s.n; ++i) {
    if (!(pos & (1u << i))) continue;
    const int u = s.unitOf(cells[i], kind);
    if (target >= 0 && u != target) return false;
    target = u;
  }
  if (target == from) return false;
  bool changed = false;
  for (int c : s.units[target]) {
    bool inside = false;
    for (int x : cells) inside |= x == c;
    if (!inside) changed |= b.eliminate(c, digitBit(d));
  }
  return changed;
}

}  // namespace

bool pointing(Board& b) {
  const Shape& s = b.shape();
  for (int box = 0; box < s.n; ++box)
    for (int d = 1; d <= s.n; ++d)
      for (int kind = 0; kind < 2; ++kind)
        if (lockedIn(b, s.boxUnit(box), d, kind)) return true;
  return false;
}

bool claiming(Board& b) {
  const Shape& s = b.shape();
  for (int line = 0; line < 2 * s.n; ++line)
    for (int d = 1; d <= s.n; ++d)
      if (lockedIn(b, line, d, 2)) return true;
  return false;
}

}  // namespace sudoku
