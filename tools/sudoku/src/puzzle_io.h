// The two text forms of a puzzle.
//
// Puzzle file (what the game deals): one list of integers separated by ",": the seed, boxRows,
// boxCols, then every cell row by row as its solution value 0 .. n-1, with "t" in front of a
// given. White space around a field is allowed; fields after the last cell are ignored.
//
// Line form (what other Sudoku tools exchange): one puzzle per line, one character per cell,
// "1".."9" then "A".."G" for 10..16, "." or "0" for an open cell.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "puzzle.h"

namespace sudoku {

struct PuzzleFile {
  long long seed = 0;
  Puzzle givens;  // the "t" cells
  Puzzle values;  // every cell's value from the file, as digits 1..n
};

// On failure returns nothing and says why in `error`.
std::optional<PuzzleFile> parsePuzzleFile(std::string_view text, std::string& error);
std::string formatPuzzleFile(long long seed, const Puzzle& givens, const Puzzle& solution);

// boxRows/boxCols 0: the shape follows from the length (16, 36, 64, 81, 144 or 256 cells).
std::optional<Puzzle> parseLine(std::string_view line, int boxRows, int boxCols, std::string& error);
std::string formatLine(const Puzzle& p);

// "3x3" -> 3, 3.
bool parseBoxShape(std::string_view text, int& boxRows, int& boxCols);

}  // namespace sudoku
