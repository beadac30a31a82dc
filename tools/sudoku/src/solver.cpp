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
  for (int c = 0; c < s_.cells; ++c) start_[c] = static_cast<Cand>(p.cells[c] ? digitBit(p.cells[c]) : s_.all);
}

void Solver::forbid(int cell, int digit) { start_[cell] = static_cast<Cand>(start_[cell] & ~digitBit(digit)); }

// Takes every single in the queue out of its peers, and looks in the units that changed (the
// `dirty` bits) for digits with one place left, until nothing changes. False on a contradiction.
bool Solver::propagate(Cand* st, int* queue, int queued, std::uint64_t dirty) {
  const int n = s_.n;
  const int pc = s_.peerCount;
  const std::uint8_t* peers = s_.flatPeers.data();
  const std::uint64_t* unitsOf = s_.unitsOf.data();
  const Cand all = static_cast<Cand>(s_.all);
  for (;;) {
    while (queued > 0) {
      const int cell = queue[--queued];
      const Cand bit = st[cell];
      const std::uint8_t* p = peers + cell * pc;
      // Without branches: whether a peer still had the digit is a coin toss for the CPU.
      bool emptied = false;
      for (int i = 0; i < pc; ++i) {
        const int q = p[i];
        const Cand m = st[q];
        const Cand left = static_cast<Cand>(m & ~bit);
        st[q] = left;
        const bool changed = left != m;
        emptied |= left == 0;
        queue[queued] = q;
        queued += changed & !(left & (left - 1));
        dirty |= unitsOf[q] & (std::uint64_t{0} - changed);
      }
      if (emptied) return false;
    }
    if (!dirty) return true;
    // One changed unit at a time; new singles go back to the queue first.
    while (dirty && queued == 0) {
      const int u = __builtin_ctzll(dirty);
      dirty &= dirty - 1;
      const std::uint8_t* unit = s_.flatUnits.data() + u * n;
      Cand once = 0, twice = 0, placed = 0;
      for (int i = 0; i < n; ++i) {
        const Cand m = st[unit[i]];
        twice = static_cast<Cand>(twice | (once & m));
        once = static_cast<Cand>(once | m);
        placed = static_cast<Cand>(placed | ((m & (m - 1)) ? 0 : m));
      }
      if (once != all) return false;
      Cand only = static_cast<Cand>(once & ~twice & ~placed);  // digits already placed need nothing
      for (int i = 0; i < n && only; ++i) {
        const int c = unit[i];
        const Cand hit = static_cast<Cand>(st[c] & only);
        if (!hit) continue;
        if (hit & (hit - 1)) return false;  // two digits that each need this one cell
        only = static_cast<Cand>(only & ~hit);
        if (st[c] != hit) {
          st[c] = hit;
          dirty |= unitsOf[c];
          queue[queued++] = c;
        }
      }
    }
  }
}

// The loaded board with every given taken out of its units at once (cheaper than pushing each
// given through its peers), then propagated. False when the givens already contradict.
bool Solver::start(Cand* st) {
  const int n = s_.n;
  Cand used[3 * kMaxSize] = {};
  for (int c = 0; c < s_.cells; ++c) {
    const Cand m = start_[c];
    if (m & (m - 1)) continue;
    if (!m) return false;
    Cand& row = used[s_.rowOf[c]];
    Cand& col = used[n + s_.colOf[c]];
    Cand& box = used[2 * n + s_.boxOf[c]];
    if ((row | col | box) & m) return false;  // the same given twice in a unit
    row = static_cast<Cand>(row | m);
    col = static_cast<Cand>(col | m);
    box = static_cast<Cand>(box | m);
  }
  int queued = 0;
  for (int c = 0; c < s_.cells; ++c) {
    Cand m = start_[c];
    if (m & (m - 1)) {
      m = static_cast<Cand>(m & ~(used[s_.rowOf[c]] | used[n + s_.colOf[c]] | used[2 * n + s_.boxOf[c]]));
      if (!m) return false;
      if (!(m & (m - 1))) queue_[queued++] = c;
    }
    st[c] = m;
  }
  return propagate(st, queue_.data(), queued, ~std::uint64_t{0} >> (64 - 3 * n));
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
    if (propagate(next, queue_.data(), 1, s_.unitsOf[best])) search(depth + 1);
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
  if (!start(stack_.data())) return 0;
  search(0);
  return aborted_ ? -1 : found_;
}

bool Solver::solvedBySingles() {
  Cand* st = stack_.data();
  if (!start(st)) return false;
  for (int c = 0; c < s_.cells; ++c)
    if (st[c] & (st[c] - 1)) return false;
  return true;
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
