/*
 * Plays techniques against a Board, easiest first. grade restarts from the easiest after each step
 * and counts the steps; solvableWith takes singles in bulk and gives just a yes or no.
 */
#include "grader.h"

#include <algorithm>

namespace sudoku {

double Grade::rating() const {
  if (!solved) return 10.0;
  // Starts at -1 so the hardest step itself earns nothing extra: three steps outside the easy band
  // give 2, adding 0.2. With easy steps alone, the clamp lifts -1 to 0.
  int more = -1;
  for (int t = 0; t < kTechniqueCount; ++t)
    if (techniques()[t].band != Band::Easy) more += counts[t];
  return info(hardest).weight + 0.1 * std::clamp(more, 0, 9);
}

std::optional<Technique> applyEasiest(Board& b, Technique upTo) {
  const auto& table = techniques();
  for (int t = 0; t <= static_cast<int>(upTo); ++t)
    if (table[t].apply(b)) return table[t].id;
  return std::nullopt;
}

Grade grade(const Puzzle& p, const Puzzle* solution, Technique upTo) {
  Grade g;
  Board board(p, solution);
  while (!board.solved()) {
    if (board.broken()) break;  // a contradiction: only a puzzle without a solution gets here
    const auto used = applyEasiest(board, upTo);
    if (!used) break;
    ++g.counts[static_cast<int>(*used)];
    ++g.steps;
    g.hardest = std::max(g.hardest, *used);
  }
  g.reached = board.toPuzzle();
  // A filled board can still hold a digit twice, so it is checked.
  g.solved = board.solved() && consistent(g.reached);
  g.unsound = board.wrong();
  return g;
}

bool solvableWith(const Puzzle& p, Technique upTo) {
  Board board(p);
  return solvableWith(board, upTo);
}

bool solvableWith(Board& board, Technique upTo) {
  const auto& table = techniques();
  for (;;) {
    board.placeAllSingles();
    if (board.broken()) return false;
    if (board.solved()) return consistent(board.toPuzzle());
    bool progress = false;
    // Singles are exhausted here, so the search starts at Pointing.
    for (int t = static_cast<int>(Technique::Pointing); t <= static_cast<int>(upTo) && !progress; ++t)
      progress = table[t].apply(board);
    if (!progress) return false;
  }
}

}  // namespace sudoku
