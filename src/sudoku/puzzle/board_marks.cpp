/*
 * Derives the board's marks by scanning the whole grid on each call, keeping no state.
 * ConflictCells and RuledOut share one walk over a cell's peers; RemainingPerNumber compares shown
 * numbers with the solution instead.
 */
#include "sudoku/puzzle/board_marks.h"

namespace quorvel::Sudoku {
namespace {
// Calls f(r, c) for every peer of (row, col): same row, column or box, the cell itself excluded.
template <class F>
void ForEachPeer(const PuzzleData& p, int row, int col, F&& f) {
  // Integer division finds the box's top left cell: with boxes of 2 rows by 3 columns, cell (3, 4)
  // gives br = 2 and bc = 3.
  const int br = (row / p.boxRows) * p.boxRows, bc = (col / p.boxCols) * p.boxCols;
  for (int r = 0; r < p.boardSize; ++r)
    for (int c = 0; c < p.boardSize; ++c) {
      if (r == row && c == col) continue;
      const bool box = r >= br && r < br + p.boxRows && c >= bc && c < bc + p.boxCols;
      if (r == row || c == col || box) f(r, c);
    }
}
}  // namespace

std::vector<std::pair<int, int>> ConflictCells(const PuzzleData& p) {
  std::vector<std::pair<int, int>> out;
  for (int r = 0; r < p.boardSize; ++r)
    for (int c = 0; c < p.boardSize; ++c) {
      const int n = p.GetNumber(r, c);
      // -1 marks an empty cell; without this skip, empty cells would conflict with each other.
      if (n == -1) continue;
      bool repeats = false;
      ForEachPeer(p, r, c, [&](int pr, int pc) { repeats = repeats || p.GetNumber(pr, pc) == n; });
      if (repeats) out.emplace_back(r, c);
    }
  return out;
}

bool RuledOut(const PuzzleData& p, int row, int col, int number) {
  bool found = false;
  ForEachPeer(p, row, col, [&](int r, int c) { found = found || p.GetNumber(r, c) == number; });
  return found;
}

std::vector<int> RemainingPerNumber(const PuzzleData& p) {
  std::vector<int> remaining(p.boardSize, 0);
  for (int r = 0; r < p.boardSize; ++r)
    for (int c = 0; c < p.boardSize; ++c) {
      const int k = p.GetCorrectNumber(r, c);
      // The range check keeps the index valid. A cell with solution 5 that shows 3 still adds to
      // remaining[4].
      if (k >= 1 && k <= p.boardSize && p.GetNumber(r, c) != k) ++remaining[k - 1];
    }
  return remaining;
}

}  // namespace quorvel::Sudoku
