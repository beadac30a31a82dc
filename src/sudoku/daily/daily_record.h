#pragma once
// The daily puzzle: which puzzle a day gets (the same for every player on that date: drawn by
// the date from the shipped groups, so it is graded, easy on Monday up to expert on Sunday),
// and the player's record of it, kept apart from the groups' statistics: the days completed
// (for the month calendar), the streak of days in a row, starts, completions and times.
// Saved as the "daily" member of the "game_manager" section.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/json.h"

namespace quorvel::Sudoku {

class PuzzleGroupData;

namespace daily {

// The group of each weekday, Monday first.
inline constexpr const char* kRotation[7] = {"easy", "easy", "medium", "medium", "hard", "hard", "expert"};

struct Pick {
  std::string groupId;
  int file = 0;       // position in the group's files
  int shift = 0;      // digit shift the puzzle is shown with
  unsigned seed = 0;  // from the date alone
};
// The day's puzzle among the groups given; nothing when none of them has a file. A weekday's
// group that is missing (or empty) falls back to the next easier one of the rotation, then to
// the first group with files.
std::optional<Pick> PickFor(int day, const std::vector<PuzzleGroupData>& groups);
unsigned SeedFor(int day);

class Record {
 public:
  std::set<int> doneDays;
  int started = 0;
  int completed = 0;
  float minTime = 0;  // 0: none yet
  float totalTime = 0;
  int longestStreak = 0;

  bool Done(int day) const { return doneDays.count(day) > 0; }
  // Days in a row completed up to today (or up to yesterday while today is still open).
  int Streak(int today) const;
  void CountStarted() { ++started; }
  // Returns true on a new best time.
  bool Complete(int day, float seconds);

  eng::Json Save() const;
  void Load(const eng::Json& node);  // bad values are dropped
};

}  // namespace daily
}  // namespace quorvel::Sudoku
