// Small helpers shared by the Sudoku tool tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "puzzle_io.h"

namespace sudoku::test {

inline Puzzle fromLine(const std::string& text, int boxRows = 0, int boxCols = 0) {
  std::string error;
  auto p = parseLine(text, boxRows, boxCols, error);
  EXPECT_TRUE(p.has_value()) << error << " in " << text;
  return p ? *p : Puzzle();
}

// A completed grid with every row, column and box holding each digit once.
inline bool isSolutionOf(const Puzzle& solution, const Puzzle& givens) {
  if (solution.cells.size() != givens.cells.size() || !consistent(solution)) return false;
  for (std::size_t c = 0; c < solution.cells.size(); ++c)
    if (solution.cells[c] == 0 || (givens.cells[c] && givens.cells[c] != solution.cells[c])) return false;
  return true;
}

}  // namespace sudoku::test
