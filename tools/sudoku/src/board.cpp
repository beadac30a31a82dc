#include "board.h"

#include <utility>

namespace sudoku {

Board::Board(const Puzzle& p, const Puzzle* solution)
    : s_(p.shape()), value_(s_.cells, 0), cand_(s_.cells, s_.all), solution_(solution), open_(s_.cells) {
  for (int c = 0; c < s_.cells; ++c)
    if (p.cells[c]) place(c, p.cells[c]);
}

Board::Board(const Shape& s, std::vector<Mask> candidates)
    : s_(s), value_(s.cells, 0), cand_(std::move(candidates)), solution_(nullptr), open_(s.cells) {}

void Board::place(int cell, int digit) {
  if (solution_ && solution_->cells[cell] != digit) wrong_ = true;
  if (value_[cell] == 0) --open_;
  value_[cell] = static_cast<std::uint8_t>(digit);
  cand_[cell] = 0;
  const Mask b = digitBit(digit);
  for (int p : s_.peers[cell]) cand_[p] &= ~b;
}

bool Board::eliminate(int cell, Mask m) {
  const Mask hit = cand_[cell] & m;
  if (!hit) return false;
  if (solution_ && (hit & digitBit(solution_->cells[cell]))) wrong_ = true;
  cand_[cell] &= ~hit;
  return true;
}

std::uint32_t Board::positions(int unit, int d) const {
  const Mask b = digitBit(d);
  std::uint32_t pos = 0;
  const auto& cells = s_.units[unit];
  for (int i = 0; i < s_.n; ++i)
    if (cand_[cells[i]] & b) pos |= 1u << i;
  return pos;
}

Puzzle Board::toPuzzle() const {
  Puzzle p(s_.boxRows, s_.boxCols);
  for (int c = 0; c < s_.cells; ++c) p.cells[c] = value_[c];
  return p;
}

}  // namespace sudoku
