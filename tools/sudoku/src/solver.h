// Exact solver for any box shape: candidate bitsets, propagation of naked and hidden singles,
// and backtracking on the cell with the fewest candidates. It counts solutions up to a limit,
// so "unique" is a count of exactly one with limit 2.
#pragma once

#include <cstdint>
#include <vector>

#include "puzzle.h"
#include "rng.h"

namespace sudoku {

class Solver {
 public:
  explicit Solver(const Shape& shape);

  // Starts from the puzzle's givens (open cells may hold every digit). Contradicting givens
  // are found by count(), which then reports no solution.
  void load(const Puzzle& p);
  // Removes one candidate from a cell before solving (used to ask "is there a solution
  // where this cell is not its given value?").
  void forbid(int cell, int digit);

  // Counts solutions, stopping at `limit`. The first one found is written to `first` if given.
  // With `rng`, digits are tried in random order (a random full grid from an empty puzzle).
  // `nodeLimit` > 0 gives up after that many guesses and returns -1.
  int count(int limit, Puzzle* first = nullptr, Rng* rng = nullptr, long nodeLimit = 0);

  // True when singles alone (the propagation, no guessing) fill the whole grid. Afterwards
  // singlesState() holds the candidates where the singles stopped.
  bool solvedBySingles();
  std::vector<Mask> singlesState() const { return {stack_.begin(), stack_.begin() + s_.cells}; }

  long nodes() const { return nodes_; }

 private:
  using Cand = std::uint16_t;
  bool propagate(Cand* st, int* queue, int queued, std::uint64_t dirty);
  bool start(Cand* st);
  void search(int depth);

  const Shape& s_;
  std::vector<Cand> start_;
  std::vector<Cand> stack_;  // one candidate board per search depth
  std::vector<int> queue_;
  int limit_ = 0;
  int found_ = 0;
  Puzzle* first_ = nullptr;
  Rng* rng_ = nullptr;
  long nodes_ = 0;
  long nodeLimit_ = 0;
  bool aborted_ = false;
};

// Convenience: the number of solutions up to `limit`, and the first one.
int countSolutions(const Puzzle& p, int limit, Puzzle* solution = nullptr);

}  // namespace sudoku
