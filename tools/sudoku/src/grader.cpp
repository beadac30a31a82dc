#include "grader.h"

#include <algorithm>

namespace sudoku {

double Grade::rating() const {
  if (!solved) return 10.0;
  const Band top = info(hardest).band;
  int more = -1;
  for (int t = 0; t < kTechniqueCount; ++t)
    if (techniques()[t].band == top) more += counts[t];
  return info(hardest).weight + 0.1 * std::clamp(more, 0, 9);
}

Grade grade(const Puzzle& p, const Puzzle* solution, Technique upTo) {
  Grade g;
  Board board(p, solution);
  const auto& table = techniques();
  const int last = static_cast<int>(upTo);
  while (!board.solved()) {
    bool stuck = false;
    for (int c = 0; c < board.shape().cells && !stuck; ++c) stuck = !board.value(c) && !board.cand(c);
    if (stuck) break;  // a contradiction: only a puzzle without a solution gets here
    int used = -1;
    for (int t = 0; t <= last && used < 0; ++t)
      if (table[t].apply(board)) used = t;
    if (used < 0) break;
    ++g.counts[used];
    ++g.steps;
    g.hardest = std::max(g.hardest, static_cast<Technique>(used));
  }
  g.reached = board.toPuzzle();
  g.solved = board.solved() && consistent(g.reached);
  g.unsound = board.wrong();
  return g;
}

}  // namespace sudoku
