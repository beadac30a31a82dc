/*
 * Checks the solver against puzzles whose number of solutions is known beforehand, either from a
 * known answer or from the way the grid is built. Most tests go through countSolutions; the last
 * drives a Solver directly through load, forbid and count. Random grids use fixed seeds, so a
 * failure can be repeated.
 */
#include "solver.h"

#include <gtest/gtest.h>

#include "generator.h"
#include "support.h"

namespace sudoku {
namespace {

using test::fromLine;
using test::isSolutionOf;

TEST(Solver, SolvesAKnownPuzzleToItsPublishedAnswer) {
  const Puzzle p = fromLine("53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79");
  Puzzle solution;
  EXPECT_EQ(countSolutions(p, 2, &solution), 1);
  EXPECT_EQ(formatLine(solution), "534678912672195348198342567859761423426853791713924856961537284287419635345286179");
}

// Counts on puzzles whose answer is known by construction, on three board sizes.
TEST(Solver, CountsSolutionsUpToTheLimit) {
  struct Case {
    const char* name;
    std::string line;
    int boxRows, boxCols, limit, expected;
  };
  // In the last case no two clues clash: the first row lacks only 1 at its first cell, but the 1
  // at the start of the third row shares that cell's column and box.
  const Case cases[] = {
      {"empty 9x9 stops at the limit", std::string(81, '.'), 3, 3, 5, 5},
      {"empty 4x4 has 288 grids", std::string(16, '.'), 2, 2, 1000, 288},
      {"clashing clues in a row", "11" + std::string(79, '.'), 3, 3, 2, 0},
      {"a cell with no candidate", ".23456789" + std::string(9, '.') + "1" + std::string(62, '.'), 3, 3, 2, 0},
  };
  for (const auto& c : cases) {
    const Puzzle p = fromLine(c.line, c.boxRows, c.boxCols);
    EXPECT_EQ(countSolutions(p, c.limit), c.expected) << c.name;
  }
}

// A full grid with the four corners of a swappable rectangle taken out has exactly two
// solutions: the grid and the grid with those two digits swapped.
TEST(Solver, FindsBothSolutionsOfADeadlyRectangle) {
  Rng rng(42);
  const Shape& s = Shape::get(3, 3);
  for (int tries = 0; tries < 50; ++tries) {
    const Puzzle full = randomSolution(s, rng);
    for (int r1 = 0; r1 < 9; ++r1)
      for (int r2 = r1 + 1; r2 < 9 && r2 / 3 == r1 / 3; ++r2)
        for (int c1 = 0; c1 < 9; ++c1)
          for (int c2 = c1 + 1; c2 < 9; ++c2) {
            const int a = full.cells[r1 * 9 + c1], b = full.cells[r1 * 9 + c2];
            // The rows share a band and the columns lie in different boxes, so each box holds one
            // `a` and one `b`. Swapping them leaves every row, column and box with the same
            // digits.
            if (c1 / 3 == c2 / 3 || full.cells[r2 * 9 + c1] != b || full.cells[r2 * 9 + c2] != a) continue;
            Puzzle p = full;
            for (int cell : {r1 * 9 + c1, r1 * 9 + c2, r2 * 9 + c1, r2 * 9 + c2}) p.cells[cell] = 0;
            // The limit lies above 2 so that a third solution would show.
            EXPECT_EQ(countSolutions(p, 10), 2);
            return;
          }
  }
  // Reached only when no grid had such a rectangle, so the test cannot pass without checking one.
  FAIL() << "no rectangle found in 50 grids";
}

TEST(Solver, RandomFullGridsAreValidOnEveryBoxShape) {
  Rng rng(7);
  for (auto [r, c] : {std::pair{2, 2}, {2, 3}, {3, 2}, {3, 3}, {2, 4}, {3, 4}, {4, 4}}) {
    const Puzzle full = randomSolution(Shape::get(r, c), rng);
    // The empty puzzle sets no clues, so only the grid itself is checked.
    EXPECT_TRUE(isSolutionOf(full, Puzzle(r, c))) << r << "x" << c;
  }
}

TEST(Solver, ForbiddingTheOnlyAnswerLeavesNoSolution) {
  const Puzzle p = fromLine("53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79");
  Solver solver(p.shape());
  solver.load(p);
  solver.forbid(2, 4);  // the answer's third cell is 4
  EXPECT_EQ(solver.count(2), 0);
  // Loading again clears the ban on 4; the 5 banned next is not the answer there, so the solution
  // survives.
  solver.load(p);
  solver.forbid(2, 5);
  EXPECT_EQ(solver.count(2), 1);
}

}  // namespace
}  // namespace sudoku
