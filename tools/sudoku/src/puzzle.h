// One puzzle: its box shape and a value per cell (0 = open, 1..n = digit), row by row.
#pragma once

#include <cstdint>
#include <vector>

#include "shape.h"

namespace sudoku {

struct Puzzle {
  int boxRows = 3;
  int boxCols = 3;
  std::vector<std::uint8_t> cells;

  Puzzle() = default;
  Puzzle(int br, int bc) : boxRows(br), boxCols(bc), cells(static_cast<std::size_t>(br * bc * br * bc), 0) {}

  const Shape& shape() const { return Shape::get(boxRows, boxCols); }
  int size() const { return boxRows * boxCols; }
  int givens() const {
    int k = 0;
    for (auto v : cells) k += v != 0;
    return k;
  }
  bool operator==(const Puzzle&) const = default;
};

// True when no digit appears twice in a row, column or box.
bool consistent(const Puzzle& p);

}  // namespace sudoku
