/*
 * Checks what the generator promises for its groups: repeatable output, a single solution, a
 * fitting grade and, for the two hard groups tested, no spare clue. Each generated puzzle is
 * judged by the solver and the grader rather than by the generator's own word. The last test also
 * sends puzzles through both text forms and back, on boards other than 9 x 9.
 */
#include "generator.h"

#include <gtest/gtest.h>

#include "puzzle_io.h"
#include "solver.h"
#include "support.h"

namespace sudoku {
namespace {

using test::isSolutionOf;

// A puzzle file can be remade from its seed only if the same group and seed give the same puzzle.
TEST(Generator, SameSeedSamePuzzleOtherSeedAnother) {
  for (const auto& group : groups()) {
    const Generated a = generate(group, 123), b = generate(group, 123), c = generate(group, 124);
    EXPECT_EQ(a.givens, b.givens) << group.name;
    EXPECT_EQ(a.solution, b.solution) << group.name;
    EXPECT_NE(a.givens, c.givens) << group.name;
    EXPECT_EQ(a.seed, 123) << group.name;
  }
}

// Each group's puzzle: unique, its solution the one stored, and graded into the group.
TEST(Generator, PuzzlesLandInTheirGroup) {
  for (const auto& group : groups())
    for (long long seed : {1, 2, 3}) {
      const Generated g = generate(group, seed);
      Puzzle solution;
      // A limit of 2 is enough to tell one solution from several without counting them all.
      EXPECT_EQ(countSolutions(g.givens, 2, &solution), 1) << group.name << " " << seed;
      EXPECT_EQ(solution, g.solution) << group.name << " " << seed;
      EXPECT_TRUE(accepts(group, g.givens, grade(g.givens, &g.solution))) << group.name << " " << seed;
    }
}

TEST(Generator, HardAndExpertPuzzlesAreMinimal) {
  for (const char* name : {"hard", "expert"}) {
    const Generated g = generate(*findGroup(name), 99);
    for (int c = 0; c < g.givens.shape().cells; ++c) {
      if (!g.givens.cells[c]) continue;
      Puzzle fewer = g.givens;
      fewer.cells[c] = 0;
      // The count stops at 2, so 2 means two or more. It cannot drop to 0, since the old solution
      // still fits when a clue is taken away.
      EXPECT_EQ(countSolutions(fewer, 2), 2) << name << ": clue " << c << " could go";
    }
  }
}

// Generate, write, read, grade and solve on a 6 x 6 and a 16 x 16 board.
TEST(Generator, SmallAndLargeBoardsRoundTrip) {
  const struct {
    const char* group;
    int boxRows, boxCols;
  } cases[] = {{"mini", 2, 3}, {"easy", 4, 4}, {"medium", 4, 4}};
  for (const auto& c : cases) {
    const Generated g = generate(*findGroup(c.group), 5, c.boxRows, c.boxCols);
    const std::string text = formatPuzzleFile(g.seed, g.givens, g.solution);
    std::string error;
    const auto file = parsePuzzleFile(text, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->seed, 5);
    EXPECT_EQ(file->givens, g.givens);
    EXPECT_EQ(file->values, g.solution);
    EXPECT_TRUE(isSolutionOf(g.solution, g.givens));
    const Grade grade1 = grade(file->givens, &file->values);
    EXPECT_TRUE(grade1.solved) << c.group;
    // The board shape was overridden for this case, so accepts needs a group with the same shape.
    // Changing a copy leaves the group found by name as it was.
    Group shaped = *findGroup(c.group);
    shaped.boxRows = c.boxRows;
    shaped.boxCols = c.boxCols;
    EXPECT_TRUE(accepts(shaped, file->givens, grade1)) << c.group << " graded " << info(grade1.hardest).name;
    Puzzle solved;
    EXPECT_EQ(countSolutions(file->givens, 2, &solved), 1);
    EXPECT_EQ(solved, file->values);
    // The one-line form of the givens reads back to the same puzzle.
    const auto line = parseLine(formatLine(g.givens), c.boxRows, c.boxCols, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(*line, g.givens);
  }
}

}  // namespace
}  // namespace sudoku
