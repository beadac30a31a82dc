// Wings: short patterns of cells with two or three candidates around a pivot.
//   XY-wing:  pivot {x,y} sees pincers {x,z} and {y,z}: one pincer is z, so whatever sees
//             both pincers is not z.
//   XYZ-wing: pivot {x,y,z} sees pincers {x,z} and {y,z}: one of the three is z, so whatever
//             sees all three is not z.
//   W-wing:   two cells {x,y} that do not see each other, tied by a unit where x has only two
//             places, each seen by one of them: one of the two cells is y.
#include "technique.h"

namespace sudoku {

namespace {

// Removes `d` from every cell that sees all of `a`, `b` (and `c` when given).
bool eliminateSeenBy(Board& board, int d, int a, int b, int c = -1) {
  const Shape& s = board.shape();
  bool changed = false;
  for (int x : s.peers[a])
    if (x != b && x != c && s.sees(x, b) && (c < 0 || s.sees(x, c))) changed |= board.eliminate(x, digitBit(d));
  return changed;
}

}  // namespace

bool xyWing(Board& b) {
  const Shape& s = b.shape();
  for (int p = 0; p < s.cells; ++p) {
    const Mask pm = b.cand(p);
    if (popcount(pm) != 2) continue;
    for (int a : s.peers[p]) {
      const Mask am = b.cand(a);
      if (popcount(am) != 2 || popcount(am & pm) != 1) continue;
      const Mask z = am & ~pm;
      const Mask want = (pm & ~am) | z;
      for (int c : s.peers[p])
        if (c != a && b.cand(c) == want && eliminateSeenBy(b, lowestDigit(z), a, c)) {
          b.notePattern(-1, z).cells = {p, a, c};
          return true;
        }
    }
  }
  return false;
}

bool xyzWing(Board& b) {
  const Shape& s = b.shape();
  for (int p = 0; p < s.cells; ++p) {
    const Mask pm = b.cand(p);
    if (popcount(pm) != 3) continue;
    for (int a : s.peers[p]) {
      const Mask am = b.cand(a);
      if (popcount(am) != 2 || (am & ~pm)) continue;
      for (int c : s.peers[p]) {
        const Mask cm = b.cand(c);
        if (c == a || popcount(cm) != 2 || (cm & ~pm) || cm == am) continue;
        const Mask z = am & cm;
        if (eliminateSeenBy(b, lowestDigit(z), p, a, c)) {
          b.notePattern(-1, z).cells = {p, a, c};
          return true;
        }
      }
    }
  }
  return false;
}

bool wWing(Board& b) {
  const Shape& s = b.shape();
  for (int c1 = 0; c1 < s.cells; ++c1) {
    const Mask m = b.cand(c1);
    if (popcount(m) != 2) continue;
    for (int c2 = c1 + 1; c2 < s.cells; ++c2) {
      if (b.cand(c2) != m || s.sees(c1, c2)) continue;
      for (Mask xs = m; xs; xs &= xs - 1) {
        const int x = lowestDigit(xs);
        const int y = lowestDigit(m & ~digitBit(x));
        for (int u = 0; u < 3 * s.n; ++u) {
          const std::uint32_t pos = b.positions(u, x);
          if (popcount(pos) != 2) continue;
          const int e1 = s.units[u][__builtin_ctz(pos)];
          const int e2 = s.units[u][31 - __builtin_clz(pos)];
          if (e1 == c1 || e1 == c2 || e2 == c1 || e2 == c2) continue;
          const bool tied = (s.sees(e1, c1) && s.sees(e2, c2)) || (s.sees(e1, c2) && s.sees(e2, c1));
          if (tied && eliminateSeenBy(b, y, c1, c2)) {
            b.notePattern(-1, digitBit(y)).cells = {c1, c2, e1, e2};
            return true;
          }
        }
      }
    }
  }
  return false;
}

}  // namespace sudoku
