#pragma once
// The framework's part of the automation `dump`: the object "sudoku" (current screen, back
// stack, open popups with their states, the two sound switches, the save file's text). It is
// null while the Sudoku scene is not running. Registered when a save manager is created.
#include "platform/json.h"

namespace quorvel {

void RegisterFrameworkAutomation();
eng::Json SudokuDumpField();

}  // namespace quorvel
