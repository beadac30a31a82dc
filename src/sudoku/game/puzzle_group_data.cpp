#include "sudoku/game/puzzle_group_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log.h"
#include "platform/random.h"
#include "sudoku/game/saved_figures.h"

namespace quorvel::Sudoku {

bool PuzzleGroupData::IsPlayed(int position) const {
  return std::find(playedPuzzles.begin(), playedPuzzles.end(), position) != playedPuzzles.end();
}

std::optional<PuzzleData> PuzzleGroupData::GetPuzzle() {
  const int n = static_cast<int>(puzzleFiles.size());
  if (n == 0) return std::nullopt;
  // The draws are not exhaustive: draw i picks among positions i .. n-1, so a pass can end
  // with a file unplayed (one at position 0 is only found by the first draw).
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < n; ++i) {
      const int p = eng::rng::Range(i, n);
      if (IsPlayed(p)) continue;
      playedPuzzles.push_back(p);
      std::string why;
      if (auto puzzle = PuzzleData::FromFile(puzzleFiles[p], shiftAmount, groupId, &why)) return puzzle;
      // Files are checked when the configuration is read; this only guards a later change.
      eng::log::Error("[PuzzleGroupData] Puzzle " + std::to_string(p) + " of group \"" + groupId +
                      "\" cannot be played: " + why);
      return std::nullopt;
    }
    if (shiftAmount < std::numeric_limits<int>::max()) ++shiftAmount;
    playedPuzzles.clear();
  }
  return std::nullopt;  // not reached: the first draw of a fresh pass always finds a file
}

eng::Json PuzzleGroupData::Save() const {
  eng::Json out = eng::Json::MakeObject();
  eng::Json played = eng::Json::MakeArray();
  for (int p : playedPuzzles) played.Push(p);
  out.Set("played", std::move(played));
  out.Set("shift_amount", shiftAmount);
  out.Set("puzzles_completed", PuzzlesCompleted);
  out.Set("min_time", MinTime);
  out.Set("total_time", TotalTime);
  out.Set("games_started", GamesStarted);
  out.Set("current_streak", CurrentStreak);
  out.Set("longest_streak", LongestStreak);
  return out;
}

void PuzzleGroupData::CountCompleted() {
  ++CurrentStreak;
  LongestStreak = std::max(LongestStreak, CurrentStreak);
  // A puzzle continued from a file written before starts were counted was never counted.
  GamesStarted = std::max(GamesStarted, PuzzlesCompleted);
}

std::optional<int> PuzzleGroupData::WinRatePercent() const {
  if (GamesStarted <= 0) return std::nullopt;
  return static_cast<int>(std::lround(100.0 * std::min(PuzzlesCompleted, GamesStarted) / GamesStarted));
}

void PuzzleGroupData::Load(const eng::Json& node) {
  const int n = static_cast<int>(puzzleFiles.size());
  using saved::Count;
  using saved::Seconds;
  playedPuzzles.clear();
  if (const eng::Json* played = node.Get("played"))
    for (const eng::Json& p : played->AsArray()) {
      const int64_t i = p.IsInt() ? p.AsInt() : -1;
      if (i >= 0 && i < n && !IsPlayed(static_cast<int>(i))) playedPuzzles.push_back(static_cast<int>(i));
    }
  shiftAmount = Count(node.Get("shift_amount"));
  PuzzlesCompleted = Count(node.Get("puzzles_completed"));
  MinTime = Seconds(node.Get("min_time"));
  TotalTime = Seconds(node.Get("total_time"));
  GamesStarted = std::max(Count(node.Get("games_started")), PuzzlesCompleted);
  CurrentStreak = Count(node.Get("current_streak"));
  LongestStreak = std::max(Count(node.Get("longest_streak")), CurrentStreak);
}

}  // namespace quorvel::Sudoku
