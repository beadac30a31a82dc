/*
 * Keeps two views of the same pencil marks in step: a digit mask per cell (cand_) and, for each
 * unit and digit, a mask of positions (pos_). Construction fills both, and later removals go
 * through drop, which updates them together. place and eliminate also keep wrong_ and broken_
 * current.
 */
#include "board.h"

#include <utility>

namespace sudoku {

Board::Board(const Puzzle& p, const Puzzle* solution) : Board(p.shape(), initialCandidates(p)) {
  solution_ = solution;
  for (int c = 0; c < s_.cells; ++c) {
    if (!p.cells[c]) continue;
    if (solution_ && solution_->cells[c] != p.cells[c]) wrong_ = true;
    value_[c] = p.cells[c];
    --open_;
  }
  // Plain assignment, because the delegated constructor saw the empty candidate masks of the given
  // cells and set broken_ for them. From here just clashing givens and open cells without a
  // candidate count.
  broken_ = !consistent(p);
  for (int c = 0; c < s_.cells; ++c) broken_ |= !value_[c] && !cand_[c];
}

// Every open cell gets the digits its row, column and box do not hold yet.
std::vector<Mask> Board::initialCandidates(const Puzzle& p) {
  const Shape& s = p.shape();
  std::vector<Mask> used(3 * s.n, 0), cand(s.cells, 0);
  for (int c = 0; c < s.cells; ++c)
    if (p.cells[c])
      for (int k = 0; k < 3; ++k) used[s.unitOf(c, k)] |= digitBit(p.cells[c]);
  for (int c = 0; c < s.cells; ++c)
    if (!p.cells[c]) cand[c] = s.all & ~(used[s.unitOf(c, 0)] | used[s.unitOf(c, 1)] | used[s.unitOf(c, 2)]);
  return cand;
}

Board::Board(const Shape& s, std::vector<Mask> candidates)
    : s_(s),
      value_(s.cells, 0),
      cand_(std::move(candidates)),
      pos_(static_cast<std::size_t>(3 * s.n) * (s.n + 1), 0),
      solution_(nullptr),
      open_(s.cells) {
  for (int c = 0; c < s_.cells; ++c) {
    broken_ |= cand_[c] == 0;
    for (Mask m = cand_[c]; m; m &= m - 1)
      for (int k = 0; k < 3; ++k) pos_[s_.unitOf(c, k) * (s_.n + 1) + lowestDigit(m)] |= 1u << s_.indexIn[c * 3 + k];
  }
}

void Board::drop(int cell, Mask m) {
  cand_[cell] &= ~m;
  for (; m; m &= m - 1) {
    const int d = lowestDigit(m);
    for (int k = 0; k < 3; ++k) pos_[s_.unitOf(cell, k) * (s_.n + 1) + d] &= ~(1u << s_.indexIn[cell * 3 + k]);
  }
}

void Board::place(int cell, int digit) {
  if (solution_ && solution_->cells[cell] != digit) wrong_ = true;
  // Placing again in a filled cell must not count it twice.
  if (value_[cell] == 0) --open_;
  value_[cell] = static_cast<std::uint8_t>(digit);
  // After this and the peer loop, no position for the digit remains in the cell's three units, so
  // placeAllSingles does not find it again.
  drop(cell, cand_[cell]);
  const Mask b = digitBit(digit);
  for (int p : s_.peers[cell])
    if (cand_[p] & b) {
      drop(p, b);
      broken_ |= cand_[p] == 0 && value_[p] == 0;
    }
}

bool Board::eliminate(int cell, Mask m) {
  const Mask hit = cand_[cell] & m;
  if (!hit) return false;
  if (solution_ && (hit & digitBit(solution_->cells[cell]))) wrong_ = true;
  drop(cell, hit);
  broken_ |= cand_[cell] == 0;
  return true;
}

bool Board::placeAllSingles() {
  bool any = false;
  for (bool found = true; found;) {
    found = false;
    for (int c = 0; c < s_.cells; ++c)
      if (!value_[c] && popcount(cand_[c]) == 1) {
        place(c, lowestDigit(cand_[c]));
        found = true;
      }
    for (int u = 0; u < 3 * s_.n; ++u)
      for (int d = 1; d <= s_.n; ++d) {
        const std::uint32_t pos = positions(u, d);
        // True for a mask with exactly one bit: 0b0100 & 0b0011 is 0, while 0b0110 & 0b0101 leaves
        // 0b0100. Zero means the digit is already placed or has no spot left, and __builtin_ctz is
        // undefined for it.
        if (pos && !(pos & (pos - 1))) {
          place(s_.units[u][__builtin_ctz(pos)], d);
          found = true;
        }
      }
    any |= found;
    if (broken_) break;
  }
  return any;
}

Puzzle Board::toPuzzle() const {
  Puzzle p(s_.boxRows, s_.boxCols);
  for (int c = 0; c < s_.cells; ++c) p.cells[c] = value_[c];
  return p;
}

}  // namespace sudoku
