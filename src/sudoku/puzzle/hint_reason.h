#pragma once
// Why a hint's digit goes where it goes, in the words a player learns from: the easiest
// technique that places it on the board as it stands, found with the puzzle tools' own grader
// (the solver library the tools and the game share), and the cells that prove it.
//
// The board is read as the player sees it: givens, hints and right numbers count, a wrong
// number counts as an open cell, the player's notes are not used. The selected cell is
// explained when it is a single now or within a few stronger steps, with no other digit placed
// first (the proof is then on the board the player sees); otherwise the reason is given for the
// cell the easiest technique places instead, and says so.
#include <string>
#include <utility>
#include <vector>

#include "sudoku/puzzle/puzzle_data.h"

namespace quorvel::Sudoku {

struct HintReason {
  int row = -1, col = -1;  // the cell the hint fills
  int number = -1;         // its digit
  // The technique that decided the hint: "hidden-single", "naked-single", "naked-pair", …
  // ("guess" when no technique reaches any cell and the answer is simply shown).
  std::string technique;
  std::string text;                        // one line: what is shown, both parts joined
  std::string headline, detail;            // the same in two lines for the screen
  std::vector<std::pair<int, int>> cells;  // the cells that prove it (filled cells the player sees)
  // The open cells of the stronger technique's pattern named in the text (the pair, the box's
  // places for the digit, the fish's corners, the wing's cells, the coloured or chained
  // cells); empty for the singles.
  std::vector<std::pair<int, int>> pattern;
  std::string patternHouse;  // "row 4", "column 2", "box 5" when the pattern lies in one
  // Every cell's candidates (bit d-1 for digit d, row by row; 0 for a filled cell) when that
  // step was made: what the pattern is read on. Empty with no stronger step.
  std::vector<unsigned> candidates;
  bool redirected = false;  // the selected cell was out of reach for now: another was chosen
  int steps = 0;            // stronger steps taken on the way (no digit is placed first)
};

// The reason for a hint on (row, col), or for the cell chosen instead. The cell must be open
// or hold a wrong number.
HintReason ExplainHint(const PuzzleData& puzzle, int row, int col);

}  // namespace quorvel::Sudoku
