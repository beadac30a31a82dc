#pragma once
// The Sudoku mode's automation: the script commands `sudoku cell ROW COL` and
// `sudoku number N` (real taps on a cell or a number button) and the mode's members of the
// `dump` object "sudoku" (see docs/automation.md). Registered when the mode's scene is built.
#include "platform/json.h"

namespace quorvel::Sudoku {

void RegisterSudokuAutomation();
// The mode's members, added to the framework's "sudoku" object (null outside the scene).
eng::Json SudokuModeDump();

}  // namespace quorvel::Sudoku
