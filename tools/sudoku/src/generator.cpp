#include "generator.h"

#include <numeric>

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

Generated generate(const Group& group, long long seed, int boxRows, int boxCols) {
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
  for (;;) {
    ++out.attempts;
    out.solution = randomSolution(s, rng);
    Puzzle givens = out.solution;
    std::iota(order.begin(), order.end(), 0);
    rng.shuffle(order);
    for (int cell : order) {
      const int v = givens.cells[cell];
      givens.cells[cell] = 0;
      bool keepOut;
      if (target.minimal) {
        // Unique still if no solution has another digit here.
        solver.load(givens);
        solver.forbid(cell, v);
        keepOut = solver.count(1) == 0;
      } else {
        // Solved by the group's techniques means unique as well: every step is a deduction.
        keepOut = grade(givens, nullptr, target.highest).solved;
      }
      if (!keepOut) givens.cells[cell] = static_cast<std::uint8_t>(v);
    }
    Grade g = grade(givens, &out.solution, target.highest);
    if (accepts(target, givens, g)) {
      out.givens = givens;
      out.grade = g;
      return out;
    }
  }
}

}  // namespace sudoku
