// Locked candidates. Pointing: a box's places for a digit all lie on one line, so the rest of
// that line loses it. Claiming: a line's places for a digit all lie in one box, so the rest of
// that box loses it. Both work on the position bits: a box's cells are numbered row by row
// inside the box, a line's cells along the line.
#include "technique.h"

namespace sudoku {

namespace {

// Removes `d` from the cells of unit `u` at the positions in `where`. // The pattern is the places `pos` of `d` in unit
// `home`.
bool eliminateAt(Board& b, int u, std::uint32_t where, int d, int home, std::uint32_t pos) {
  auto& pattern = b.notePattern(home, digitBit(d));
  for (; pos; pos &= pos - 1) pattern.cells.push_back(b.shape().units[home][__builtin_ctz(pos)]);
  const auto& cells = b.shape().units[u];
  for (; where; where &= where - 1) b.eliminate(cells[__builtin_ctz(where)], digitBit(d));
  return true;
}

}  // namespace

bool pointing(Board& b) {
  const Shape& s = b.shape();
  const std::uint32_t boxRow = (1u << s.boxCols) - 1;  // the first row of a box
  std::uint32_t boxCol = 0;                            // the first column of a box
  for (int i = 0; i < s.boxRows; ++i) boxCol |= 1u << (i * s.boxCols);
  const int across = s.n / s.boxCols;  // boxes side by side
  for (int box = 0; box < s.n; ++box) {
    const int top = box / across * s.boxRows, left = box % across * s.boxCols;
    const std::uint32_t inBoxAlongRow = ((1u << s.boxCols) - 1) << left;
    const std::uint32_t inBoxAlongCol = ((1u << s.boxRows) - 1) << top;
    for (int d = 1; d <= s.n; ++d) {
      const std::uint32_t pos = b.positions(s.boxUnit(box), d);
      if (popcount(pos) < 2) continue;
      for (int i = 0; i < s.boxRows; ++i)
        if (!(pos & ~(boxRow << (i * s.boxCols)))) {
          const int row = s.rowUnit(top + i);
          const std::uint32_t outside = b.positions(row, d) & ~inBoxAlongRow;
          if (outside) return eliminateAt(b, row, outside, d, s.boxUnit(box), pos);
        }
      for (int j = 0; j < s.boxCols; ++j)
        if (!(pos & ~(boxCol << j))) {
          const int col = s.colUnit(left + j);
          const std::uint32_t outside = b.positions(col, d) & ~inBoxAlongCol;
          if (outside) return eliminateAt(b, col, outside, d, s.boxUnit(box), pos);
        }
    }
  }
  return false;
}

bool claiming(Board& b) {
  const Shape& s = b.shape();
  const int across = s.n / s.boxCols;
  for (int line = 0; line < 2 * s.n; ++line) {
    const bool isRow = line < s.n;
    const int index = isRow ? line : line - s.n;        // row or column number
    const int segment = isRow ? s.boxCols : s.boxRows;  // cells of one box along the line
    for (int d = 1; d <= s.n; ++d) {
      const std::uint32_t pos = b.positions(line, d);
      if (popcount(pos) < 2) continue;
      const int first = __builtin_ctz(pos) / segment;
      if (pos & ~(((1u << segment) - 1) << (first * segment))) continue;
      const int box = isRow ? index / s.boxRows * across + first : first * across + index / s.boxCols;
      // The line's cells inside the box, in box numbering.
      std::uint32_t own = 0;
      if (isRow) own = ((1u << s.boxCols) - 1) << (index % s.boxRows * s.boxCols);
      else
        for (int i = 0; i < s.boxRows; ++i) own |= 1u << (i * s.boxCols + index % s.boxCols);
      const std::uint32_t outside = b.positions(s.boxUnit(box), d) & ~own;
      if (outside) return eliminateAt(b, s.boxUnit(box), outside, d, line, pos);
    }
  }
  return false;
}

}  // namespace sudoku
