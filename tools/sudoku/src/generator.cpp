#include "generator.h"

#include <numeric>
#include <utility>

#include "solver.h"

namespace sudoku {

const std::array<Group, 5>& groups() {
  using T = Technique;
  static const std::array<Group, 5> table = {{
      {"easy", 3, 3, T::HiddenSingle, T::NakedSingle, false},
      {"medium", 3, 3, T::Pointing, T::HiddenTriple, false},
      {"hard", 3, 3, T::XWing, T::Jellyfish, true},
      {"expert", 3, 3, T::SimpleColouring, T::AlternatingChain, true},
      {"mini", 2, 3, T::HiddenSingle, T::Claiming, false},
  }};
  return table;
}

const Group* findGroup(std::string_view name) {
  for (const auto& g : groups())
    if (g.name == name) return &g;
  return nullptr;
}

bool accepts(const Group& group, const Puzzle& p, const Grade& g) {
  return p.boxRows == group.boxRows && p.boxCols == group.boxCols && g.solved && !g.unsound &&
         g.hardest >= group.lowest && g.hardest <= group.highest;
}

const Group* groupOf(const Puzzle& p, const Grade& g) {
  for (const auto& group : groups())
    if (accepts(group, p, g)) return &group;
  return nullptr;
}

Puzzle randomSolution(const Shape& s, Rng& rng) {
  Solver solver(s);
  const Puzzle empty(s.boxRows, s.boxCols);
  Puzzle full;
  // An empty board almost always fills at once; a rare dead end on a big board starts over.
  for (;;) {
    solver.load(empty);
    if (solver.count(1, &full, &rng, 20 * s.cells) == 1) return full;
  }
}

Generated generate(const Group& group, long long seed, int boxRows, int boxCols, int maxAttempts) {
  Group target = group;
  if (boxRows > 0) {
    target.boxRows = boxRows;
    target.boxCols = boxCols;
  }
  const Shape& s = Shape::get(target.boxRows, target.boxCols);
  Rng rng(static_cast<std::uint64_t>(seed));
  Solver solver(s);
  std::vector<int> order(s.cells);
  Generated out;
  out.seed = seed;
  while (out.attempts < maxAttempts) {
    ++out.attempts;
    out.solution = randomSolution(s, rng);
    Puzzle givens = out.solution;
    std::iota(order.begin(), order.end(), 0);
    rng.shuffle(order);
    // Clues go in the shuffled order, each kept out if the puzzle still passes the group's
    // check. Checking a run of them at once gives the same puzzle when the run passes: a
    // puzzle stays unique (and solvable by singles) when clues are put back, so each one
    // alone would have passed too. A run that fails is split in two and tried again.
    auto keepOut = [&](int cell, int v) {
      solver.load(givens);
      if (target.minimal) {
        solver.forbid(cell, v);  // unique still if no solution has another digit here
        return solver.count(1) == 0;
      }
      // Solved by the group's techniques means unique as well: every step is a deduction.
      if (target.highest <= Technique::NakedSingle) return solver.solvedBySingles();
      // Most clues that must stay are needed for uniqueness, which the solver sees soonest.
      solver.forbid(cell, v);
      if (solver.count(1) != 0) return false;
      solver.load(givens);
      if (solver.solvedBySingles()) return true;
      Board board(s, solver.singlesState());  // the techniques go on where the singles stopped
      return solvableWith(board, target.highest);
    };
    auto runOut = [&](auto& self, int lo, int hi) -> void {
      if (hi - lo == 1) {
        const int cell = order[lo], v = givens.cells[cell];
        givens.cells[cell] = 0;
        if (!keepOut(cell, v)) givens.cells[cell] = static_cast<std::uint8_t>(v);
        return;
      }
      for (int i = lo; i < hi; ++i) givens.cells[order[i]] = 0;
      solver.load(givens);
      if (target.minimal ? solver.count(2) == 1 : solver.solvedBySingles()) return;
      for (int i = lo; i < hi; ++i) givens.cells[order[i]] = out.solution.cells[order[i]];
      const int mid = (lo + hi) / 2;
      self(self, lo, mid);
      self(self, mid, hi);
    };
    // Runs of 30% and 15% of the board, then one clue at a time, where most fail.
    const int first = s.cells * 3 / 10, second = s.cells * 3 / 20;
    if (first > 0) runOut(runOut, 0, first);
    if (second > 0) runOut(runOut, first, first + second);
    for (int i = first + second; i < s.cells; ++i) runOut(runOut, i, i + 1);
    Grade g = grade(givens, &out.solution, target.highest);
    if (accepts(target, givens, g)) {
      out.givens = givens;
      out.grade = g;
      out.found = true;
      return out;
    }
  }
  return out;
}

}  // namespace sudoku
