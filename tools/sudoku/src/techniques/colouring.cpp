// Simple colouring. For one digit, the cells joined by units where it has only two places form
// chains whose cells alternate true and false; colour them in two colours. If two cells of one
// colour see each other, that colour is false everywhere (wrap); a cell outside the chain that
// sees both colours cannot hold the digit (trap). The coloured cells are the step's pattern.
#include <vector>

#include "technique.h"

namespace sudoku {

bool simpleColouring(Board& b) {
  const Shape& s = b.shape();
  std::vector<int> colour(s.cells), component(s.cells), queue;
  std::vector<std::vector<int>> links(s.cells);
  for (int d = 1; d <= s.n; ++d) {
    const Mask bit = digitBit(d);
    for (auto& l : links) l.clear();
    for (int u = 0; u < 3 * s.n; ++u) {
      const std::uint32_t pos = b.positions(u, d);
      if (popcount(pos) != 2) continue;
      const int a = s.units[u][__builtin_ctz(pos)], c = s.units[u][31 - __builtin_clz(pos)];
      links[a].push_back(c);
      links[c].push_back(a);
    }
    std::fill(component.begin(), component.end(), -1);
    for (int start = 0; start < s.cells; ++start) {
      if (links[start].empty() || component[start] >= 0) continue;
      queue.assign(1, start);
      component[start] = start;
      colour[start] = 0;
      for (std::size_t i = 0; i < queue.size(); ++i)
        for (int next : links[queue[i]])
          if (component[next] < 0) {
            component[next] = start;
            colour[next] = 1 - colour[queue[i]];
            queue.push_back(next);
          }
      if (queue.size() < 3) continue;  // one pair alone is a locked candidate at most
      // Wrap: a colour that sees itself is false.
      for (int col = 0; col < 2; ++col) {
        bool clash = false;
        for (std::size_t i = 0; i < queue.size() && !clash; ++i)
          for (std::size_t j = i + 1; j < queue.size() && !clash; ++j)
            clash = colour[queue[i]] == col && colour[queue[j]] == col && s.sees(queue[i], queue[j]);
        if (!clash) continue;
        bool changed = false;
        for (int c : queue)
          if (colour[c] == col) changed |= b.eliminate(c, bit);
        if (changed) {
          b.notePattern(-1, bit).cells = queue;
          return true;
        }
      }
      // Trap: outside cells that see both colours.
      bool changed = false;
      for (int x = 0; x < s.cells; ++x) {
        if (!(b.cand(x) & bit) || component[x] == start) continue;
        bool sees[2] = {false, false};
        for (int c : queue) sees[colour[c]] |= s.sees(x, c);
        if (sees[0] && sees[1]) changed |= b.eliminate(x, bit);
      }
      if (changed) {
        b.notePattern(-1, bit).cells = queue;
        return true;
      }
    }
  }
  return false;
}

}  // namespace sudoku
