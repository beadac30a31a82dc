#pragma once
// One difficulty of the Sudoku mode: its puzzle files and the player's progress through them.
// Puzzles are dealt from the files not yet played in the current pass; when a pass runs out,
// the digit shift grows by one and the same files come back with their digits relabelled.
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"
#include "sudoku/puzzle/puzzle_data.h"

namespace quorvel::Sudoku {

class PuzzleGroupData {
 public:
  // Configured.
  std::string groupId;
  std::string displayName;
  std::vector<std::string> puzzleFiles;  // file texts, each already known to be playable

  // Progress (saved).
  std::vector<int> playedPuzzles;  // positions dealt in this pass, in the order dealt
  int shiftAmount = 0;
  int PuzzlesCompleted = 0;
  float MinTime = 0;  // 0: none yet
  float TotalTime = 0;

  // A new puzzle, or nothing when the group has no files.
  std::optional<PuzzleData> GetPuzzle();
  bool IsPlayed(int position) const;

  eng::Json Save() const;
  // Reads "played", "shift_amount", "puzzles_completed", "min_time", "total_time". Positions
  // outside the file list, repeats and negative or non-finite values are dropped.
  void Load(const eng::Json& node);
};

}  // namespace quorvel::Sudoku
