// Puzzle generator. From a seed: a random full grid, then clues taken away in random order while
// the answer stays unique, and the puzzle kept only if it grades into its group. Everything
// follows from the seed, so the seed written in a puzzle file regenerates that file.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "grader.h"
#include "rng.h"

namespace sudoku {

// A difficulty group: the board it uses and the range of hardest techniques it accepts.
struct Group {
  std::string_view name;
  int boxRows, boxCols;
  Technique lowest, highest;
  // Harder groups take clues away until none can go (a minimal puzzle); the easier ones stop
  // taking away where the next clue would push the puzzle past its group.
  bool minimal;
};

// easy, medium, hard, expert (9 x 9) and mini (6 x 6, singles and locked candidates).
const std::array<Group, 5>& groups();
const Group* findGroup(std::string_view name);
// The first group (in the order above) whose board and techniques fit the graded puzzle.
const Group* groupOf(const Puzzle& p, const Grade& g);
bool accepts(const Group& group, const Puzzle& p, const Grade& g);

struct Generated {
  long long seed = 0;
  Puzzle givens;
  Puzzle solution;
  Grade grade;
  int attempts = 0;    // full grids tried before one gave a puzzle of the group
  bool found = false;  // false when maxAttempts grids gave none (a board too small for the group)
};

// A random full grid with this shape.
Puzzle randomSolution(const Shape& s, Rng& rng);
// A puzzle of `group` from `seed`; the group's box shape may be replaced by another. Gives up
// after `maxAttempts` full grids (a 9 x 9 group needs a handful; a 4 x 4 board can never need
// an x-wing).
inline constexpr int kMaxAttempts = 20000;
Generated generate(const Group& group, long long seed, int boxRows = 0, int boxCols = 0,
                   int maxAttempts = kMaxAttempts);

}  // namespace sudoku
