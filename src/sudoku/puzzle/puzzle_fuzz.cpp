// Byte-level entry points for the fuzz targets of the puzzle file and the saved puzzle. An
// accepted input is played a little, saved and read back: a saved puzzle that its own reader
// refuses is a fault, reported by aborting so a fuzzer records it.
#include <cstdlib>
#include <string>

#include "platform/json.h"
#include "sudoku/puzzle/puzzle_data.h"

namespace quorvel::Sudoku {
namespace {
void Exercise(PuzzleData& p) {
  const int n = p.boardSize;
  p.BeginUndo();
  p.ToggleNote(0, n - 1, 1);
  p.SetPlacedNumber(n - 1, 0, n);
  p.EndUndo();
  p.ShowHint(n / 2, n / 2);
  std::vector<int> counts;
  p.CheckBoard(counts);
  std::vector<std::pair<int, int>> changed;
  p.UndoLastMove(changed);
  if (!PuzzleData::FromSave(p.Save())) std::abort();
}
}  // namespace

int FuzzPuzzleFile(const uint8_t* data, size_t size) {
  auto p = PuzzleData::FromFile(std::string(reinterpret_cast<const char*>(data), size), 3, "fuzz");
  if (!p) return 0;
  Exercise(*p);
  return 1;
}

int FuzzActivePuzzle(const uint8_t* data, size_t size) {
  auto node = eng::Json::Parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!node) return 0;
  auto p = PuzzleData::FromSave(*node);
  if (!p) return 0;
  Exercise(*p);
  return 1;
}

}  // namespace quorvel::Sudoku
