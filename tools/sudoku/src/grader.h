// Grades a puzzle the way a person solves it: the easiest technique that makes progress is
// applied, then the search starts again from the easiest. The result says whether logic alone
// finishes it, the hardest technique needed, how often each was used, and a rating.
#pragma once

#include <array>
#include <optional>

#include "technique.h"

namespace sudoku {

struct Grade {
  bool solved = false;  // finished by the techniques alone, no guessing
  Technique hardest = Technique::HiddenSingle;
  std::array<int, kTechniqueCount> counts{};
  int steps = 0;
  // A technique contradicted the known solution (only checked when one is given). Never
  // expected: the tests fail on it and the generator refuses such a puzzle.
  bool unsound = false;
  Puzzle reached;  // the board where the grader stopped (the solution when solved)

  Band band() const { return solved ? info(hardest).band : Band::Unsolved; }
  // The hardest technique's weight, plus a tenth for each further step beyond singles (at
  // most 0.9 more), so more hard work rates higher; 10 for a puzzle that needs guessing.
  double rating() const;
};

// Applies the easiest technique (up to `upTo`) that makes progress; none when all are stuck.
std::optional<Technique> applyEasiest(Board& b, Technique upTo = Technique::AlternatingChain);

// Techniques after `upTo` are not tried: a cheap "can it be done with these?" for the
// generator. With `solution`, every step is checked against it.
Grade grade(const Puzzle& p, const Puzzle* solution = nullptr, Technique upTo = Technique::AlternatingChain);

// Whether the techniques up to `upTo` finish the puzzle: the same answer as grade(...).solved
// (a deduction found once stays possible after other deductions), faster, without counts.
bool solvableWith(const Puzzle& p, Technique upTo);
bool solvableWith(Board& b, Technique upTo);

}  // namespace sudoku
