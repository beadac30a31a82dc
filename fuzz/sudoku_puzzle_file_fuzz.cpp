// The Sudoku puzzle file: any text is a playable puzzle (which then survives play, saving and
// reading back) or refused.
#include "sudoku/puzzle/puzzle_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quorvel::Sudoku::FuzzPuzzleFile(data, size);
  return 0;
}
