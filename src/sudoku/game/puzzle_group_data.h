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
  // Statistics players read, beside the completions and times above (saved under their own
  // keys, so files from before them still load): puzzles dealt from the group, and completions
  // in a row without a game over, now and at best.
  int GamesStarted = 0;
  int CurrentStreak = 0;
  int LongestStreak = 0;
  void CountStarted() { ++GamesStarted; }
  void CountCompleted();  // also grows the streaks
  void CountGameOver() { CurrentStreak = 0; }
  // Completed ÷ started as a whole percentage; nothing before the first start.
  std::optional<int> WinRatePercent() const;

  // A new puzzle, or nothing when the group has no files.
  std::optional<PuzzleData> GetPuzzle();
  bool IsPlayed(int position) const;

  eng::Json Save() const;
  // Reads "played", "shift_amount", "puzzles_completed", "min_time", "total_time",
  // "games_started", "current_streak", "longest_streak". Positions outside the file list,
  // repeats and negative or non-finite values are dropped; a file without starts counts its
  // completions as started.
  void Load(const eng::Json& node);
};

}  // namespace quorvel::Sudoku
