#pragma once
// What the board marks beside the numbers themselves, read from a puzzle in progress: digits
// that repeat in a row, column or box (whatever the solution says), notes that a number shown
// in the same row, column or box rules out, and how many of each digit are still to place.
#include <utility>
#include <vector>

#include "sudoku/puzzle/puzzle_data.h"

namespace quorvel::Sudoku {

// Cells whose shown number also shows in another cell of their row, column or box, in
// reading order. Givens count like any other number.
std::vector<std::pair<int, int>> ConflictCells(const PuzzleData& p);
// True when `number` shows in a cell of the same row, column or box as (row, col).
bool RuledOut(const PuzzleData& p, int row, int col, int number);
// remaining[k-1]: cells whose solution is k and that do not hold k yet (a wrong number does
// not count as placed).
std::vector<int> RemainingPerNumber(const PuzzleData& p);

}  // namespace quorvel::Sudoku
