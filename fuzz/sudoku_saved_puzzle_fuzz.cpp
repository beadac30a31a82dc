// The puzzle in progress as "save.json" keeps it: any section is a puzzle (which then
// survives play, saving and reading back) or refused.
#include "sudoku/puzzle/puzzle_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quorvel::Sudoku::FuzzActivePuzzle(data, size);
  return 0;
}
