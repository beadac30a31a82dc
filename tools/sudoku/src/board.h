// The grader's working board: placed digits and the pencil marks a careful person keeps. Each
// technique reads it and makes one deduction (placements or candidate removals).
#pragma once

#include <cstdint>
#include <vector>

#include "puzzle.h"

namespace sudoku {

class Board {
 public:
  // Givens are placed and every open cell starts with the digits its peers allow.
  explicit Board(const Puzzle& p, const Puzzle* solution = nullptr);
  // A position given by its pencil marks alone, every cell open (for studying one technique).
  Board(const Shape& s, std::vector<Mask> candidates);

  const Shape& shape() const { return s_; }
  int value(int cell) const { return value_[cell]; }
  Mask cand(int cell) const { return cand_[cell]; }
  bool solved() const { return open_ == 0; }
  int open() const { return open_; }

  void place(int cell, int digit);
  // Removes the digits of `m` from a cell's candidates; true if any was there.
  bool eliminate(int cell, Mask m);

  // The cells of a unit that may still hold `d`, as a bit per position in the unit.
  std::uint32_t positions(int unit, int d) const { return pos_[unit * (s_.n + 1) + d]; }
  // Some open cell has no candidate left (the puzzle has no solution from here).
  bool broken() const { return broken_; }

  // With a known solution, a removal or placement that contradicts it marks the board wrong:
  // a technique made an unsound step. Tests and the generator's own check look at it.
  bool wrong() const { return wrong_; }

  Puzzle toPuzzle() const;

  // What the last successful step of a technique stood on, for explaining it to a person: the
  // pattern's own cells (the pair, the box's places, the fish's corners, the wing's cells), the
  // house it lies in when it lies in one (-1 otherwise) and its digits. Each technique other
  // than the singles sets it when it makes a step; it is left as it was when a step finds nothing.
  struct Pattern {
    std::vector<int> cells;
    int unit = -1;
    Mask digits = 0;
  };
  const Pattern& pattern() const { return pattern_; }
  // Starts a new record and returns it for the technique to add its cells to.
  Pattern& notePattern(int unit, Mask digits) {
    pattern_.cells.clear();
    pattern_.unit = unit;
    pattern_.digits = digits;
    return pattern_;
  }

  // Places every naked and hidden single, again and again until none is left; true if any.
  // The same end as taking them one at a time, for checks that need no step count.
  bool placeAllSingles();

 private:
  const Shape& s_;
  std::vector<std::uint8_t> value_;
  static std::vector<Mask> initialCandidates(const Puzzle& p);
  void drop(int cell, Mask m);  // takes candidates out of the cell and out of pos_

  std::vector<Mask> cand_;
  std::vector<std::uint32_t> pos_;  // per unit and digit, the positions() bits
  const Puzzle* solution_;
  int open_ = 0;
  bool wrong_ = false;
  bool broken_ = false;
  Pattern pattern_;
};

}  // namespace sudoku
