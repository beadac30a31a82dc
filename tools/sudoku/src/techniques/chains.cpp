// Chains of inference. A node is a candidate (cell, digit); a chain alternates strong links
// (if one is false the other is true: the two places of a digit in a unit, or the two digits
// of a cell with two candidates) and weak links (if one is true the other is false: the same
// digit in cells that see each other, or two digits of one cell). Searching breadth-first from
// "A is false", every node reached "true" gives a conclusion, because A or it must hold:
//   same digit, other cell:    what sees both loses the digit;
//   same cell, other digit:    the cell keeps just those two digits;
//   other digit, cells that see each other: each loses the other's digit;
//   A itself reached true:     A is the digit.
// X-chains use one digit's links only, XY-chains only cells with two candidates, alternating
// inference chains any link. A step that concludes notes the chain's cells as its pattern.
#include <algorithm>
#include <vector>

#include "technique.h"

namespace sudoku {

namespace {

enum class Kind { X, XY, Any };

class ChainSearch {
 public:
  ChainSearch(Board& b, Kind kind) : b_(b), s_(b.shape()), kind_(kind), m_(marks()) {
    const std::size_t nodes = static_cast<std::size_t>(s_.cells) * kMaxSize;
    if (m_.seenOn.size() < nodes) {
      m_.seenOn.assign(nodes, 0);
      m_.seenOff.assign(nodes, 0);
    }
  }

  bool run() {
    for (int cell = 0; cell < s_.cells; ++cell) {
      const Mask m = b_.cand(cell);
      if (!m || (kind_ == Kind::XY && popcount(m) != 2)) continue;
      for (Mask ds = m; ds; ds &= ds - 1)
        if (from(cell, lowestDigit(ds))) return true;
    }
    return false;
  }

 private:
  static int node(int cell, int d) { return cell * kMaxSize + d - 1; }

  // Strong links out of (cell, d) assumed false, pushed as nodes now true.
  template <typename F>
  void strong(int cell, int d, F&& push) {
    const Mask m = b_.cand(cell);
    if (kind_ != Kind::X && popcount(m) == 2) push(cell, lowestDigit(m & ~digitBit(d)));
    if (kind_ == Kind::XY) return;
    for (int k = 0; k < 3; ++k) {
      const int u = s_.unitOf(cell, k);
      const std::uint32_t pos = b_.positions(u, d);
      if (popcount(pos) != 2) continue;
      const int a = s_.units[u][__builtin_ctz(pos)], c = s_.units[u][31 - __builtin_clz(pos)];
      push(a == cell ? c : a, d);
    }
  }

  // Weak links out of (cell, d) assumed true, pushed as nodes now false.
  template <typename F>
  void weak(int cell, int d, F&& push) {
    const Mask bit = digitBit(d);
    for (int p : s_.peers[cell])
      if ((b_.cand(p) & bit) && (kind_ != Kind::XY || popcount(b_.cand(p)) == 2)) push(p, d);
    if (kind_ == Kind::Any)
      for (Mask ds = b_.cand(cell) & ~bit; ds; ds &= ds - 1) push(cell, lowestDigit(ds));
  }

  bool from(int a, int x) {
    if (++m_.stamp == 0) {  // wrapped: old marks could match again
      std::fill(m_.seenOn.begin(), m_.seenOn.end(), 0);
      std::fill(m_.seenOff.begin(), m_.seenOff.end(), 0);
      m_.stamp = 1;
    }
    const unsigned stamp = m_.stamp;
    auto& queue = m_.queue;
    auto& seenOn = m_.seenOn;
    auto& seenOff = m_.seenOff;
    queue.clear();
    seenOff[node(a, x)] = stamp;
    queue.push_back({a, x, false, -1});
    for (std::size_t i = 0; i < queue.size(); ++i) {
      const Step st = queue[i];
      const int at = static_cast<int>(i);
      if (!st.on) {
        bool done = false;
        strong(st.cell, st.d, [&](int c, int d) {
          if (done || seenOn[node(c, d)] == stamp) return;
          seenOn[node(c, d)] = stamp;
          if (conclude(a, x, c, d)) {
            done = true;
            notePath(c, at, x);
          }
          queue.push_back({c, d, true, at});
        });
        if (done) return true;
      } else {
        weak(st.cell, st.d, [&](int c, int d) {
          if (seenOff[node(c, d)] == stamp) return;
          seenOff[node(c, d)] = stamp;
          queue.push_back({c, d, false, at});
        });
      }
    }
    return false;
  }

  // The chain's cells, from its end back to where it started, as the step's pattern.
  void notePath(int end, int last, int x) {
    std::vector<int>& cells = b_.notePattern(-1, digitBit(x)).cells;
    cells.push_back(end);
    for (int i = last; i >= 0; i = m_.queue[i].parent)
      if (std::find(cells.begin(), cells.end(), m_.queue[i].cell) == cells.end()) cells.push_back(m_.queue[i].cell);
  }

  // (a, x) false implies (c, d) true: a is x or c is d.
  bool conclude(int a, int x, int c, int d) {
    if (c == a) {
      if (d == x) {
        b_.place(a, x);
        return true;
      }
      return b_.eliminate(a, b_.cand(a) & ~(digitBit(x) | digitBit(d)));
    }
    if (d == x) {
      bool changed = false;
      for (int p : s_.peers[a])
        if (p != c && s_.sees(p, c)) changed |= b_.eliminate(p, digitBit(x));
      return changed;
    }
    if (!s_.sees(a, c)) return false;
    const bool one = b_.eliminate(a, digitBit(d));
    const bool two = b_.eliminate(c, digitBit(x));
    return one || two;
  }

  struct Step {
    int cell;
    int d;
    bool on;
    int parent;  // the queue entry it was reached from (-1 at the start)
  };

  // Which nodes this search has reached, by search number, kept from call to call so a new
  // search needs no clearing.
  struct Marks {
    std::vector<unsigned> seenOn, seenOff;
    std::vector<Step> queue;
    unsigned stamp = 0;
  };
  static Marks& marks() {
    thread_local Marks m;
    return m;
  }

  Board& b_;
  const Shape& s_;
  Kind kind_;
  Marks& m_;
};

}  // namespace

bool xChain(Board& b) { return ChainSearch(b, Kind::X).run(); }
bool xyChain(Board& b) { return ChainSearch(b, Kind::XY).run(); }
bool alternatingChain(Board& b) { return ChainSearch(b, Kind::Any).run(); }

}  // namespace sudoku
