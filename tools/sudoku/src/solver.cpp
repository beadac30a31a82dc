#include "solver.h"

#include <algorithm>
#include <cstring>

namespace sudoku {

Solver::Solver(const Shape& shape)
    : s_(shape),
      start_(shape.cells),
      stack_(static_cast<std::size_t>(shape.cells + 1) * shape.cells),
      queue_(static_cast<std::size_t>(shape.cells) * 2) {}

void Solver::load(const Puzzle& p) {
  for (int c = 0; c < s_.cells; ++c)
    start_[c] = static_cast<Cand>(p.cells[c] ? digitBit(p.cells[c]) : s_.all);
}

void Solver::forbid(int cell, int digit) { start_[cell] = static_cast<Cand>(start_[cell] & ~digitBit(digit)); }

// Takes every single in the queue out of its peers, then looks for digits with one place left
// in a unit, until nothing changes. False on a contradiction.
bool Solver::propagate(Cand* st, int* queue, int queued) {
  const int n = s_.n;
  const Cand all = static_cast<Cand>(s_.all);
  for (;;) {
    while (queued > 0) {
      const int cell = queue[--queued];
      const Cand bit = st[cell];
      for (int p : s_.peers[cell]) {
        Cand m = st[p];
        if (!(m & bit)) continue;
        if (m == bit) return false;
        m = static_cast<Cand>(m & ~bit);
        st[p] = m;
        if (!(m & (m - 1))) queue[queued++] = p;
      }
    }
    for (const auto& unit : s_.units) {
      Cand once = 0, twice = 0;
      for (int i = 0; i < n; ++i) {
        const Cand m = st[unit[i]];
        twice = static_cast<Cand>(twice | (once & m));
        once = static_cast<Cand>(once | m);
      }
      if (once != all) return false;
      Cand only = static_cast<Cand>(once & ~twice);
      if (!only) continue;
      for (int i = 0; i < n && only; ++i) {
        const int c = unit[i];
        const Cand hit = static_cast<Cand>(st[c] & only);
        if (!hit) continue;
        if (hit & (hit - 1)) return false;  // two digits that each need this one cell
        only = static_cast<Cand>(only & ~hit);
        if (st[c] != hit) {
          st[c] = hit;
          queue[queued++] = c;
        }
      }
    }
    if (queued == 0) return true;
  }
}

void Solver::search(int depth) {
  Cand* st = &stack_[static_cast<std::size_t>(depth) * s_.cells];
  int best = -1, bestCount = 99;
  for (int c = 0; c < s_.cells; ++c) {
    const int k = popcount(st[c]);
    if (k > 1 && k < bestCount) {
      best = c;
      bestCount = k;
      if (k == 2) break;
    }
  }
  if (best < 0) {
    if (found_ == 0 && first_) {
      first_->boxRows = s_.boxRows;
      first_->boxCols = s_.boxCols;
      first_->cells.resize(s_.cells);
      for (int c = 0; c < s_.cells; ++c) first_->cells[c] = static_cast<std::uint8_t>(lowestDigit(st[c]));
    }
    ++found_;
    return;
  }
  int digits[kMaxSize];
  int k = 0;
  for (Cand m = st[best]; m; m = static_cast<Cand>(m & (m - 1))) digits[k++] = lowestDigit(m);
  if (rng_)
    for (int i = k; i > 1; --i) std::swap(digits[i - 1], digits[rng_->below(static_cast<std::uint32_t>(i))]);
  Cand* next = st + s_.cells;
  for (int i = 0; i < k; ++i) {
    if (nodeLimit_ > 0 && nodes_ >= nodeLimit_) {
      aborted_ = true;
      return;
    }
    ++nodes_;
    std::memcpy(next, st, sizeof(Cand) * s_.cells);
    next[best] = static_cast<Cand>(digitBit(digits[i]));
    queue_[0] = best;
    if (propagate(next, queue_.data(), 1)) search(depth + 1);
    if (found_ >= limit_ || aborted_) return;
  }
}

int Solver::count(int limit, Puzzle* first, Rng* rng, long nodeLimit) {
  limit_ = limit;
  found_ = 0;
  first_ = first;
  rng_ = rng;
  nodes_ = 0;
  nodeLimit_ = nodeLimit;
  aborted_ = false;
  Cand* st = stack_.data();
  std::memcpy(st, start_.data(), sizeof(Cand) * s_.cells);
  int queued = 0;
  for (int c = 0; c < s_.cells; ++c) {
    if (st[c] == 0) return 0;
    if (!(st[c] & (st[c] - 1))) queue_[queued++] = c;
  }
  if (!propagate(st, queue_.data(), queued)) return 0;
  search(0);
  return aborted_ ? -1 : found_;
}

int countSolutions(const Puzzle& p, int limit, Puzzle* solution) {
  Solver solver(p.shape());
  solver.load(p);
  return solver.count(limit, solution);
}

bool consistent(const Puzzle& p) {
  const Shape& s = p.shape();
  for (const auto& unit : s.units) {
    Mask seen = 0;
    for (int c : unit) {
      if (!p.cells[c]) continue;
      const Mask b = digitBit(p.cells[c]);
      if (seen & b) return false;
      seen |= b;
    }
  }
  return true;
}

}  // namespace sudoku
