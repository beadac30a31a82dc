/*
 * Draws a day's puzzle from the date and the groups alone, without stored state, and keeps the
 * player's record. The same day gives the same pick only while the groups and their file lists
 * stay the same. In the record, the current streak is worked out from the set of completed days,
 * while the longest streak and the totals are stored figures.
 */
#include "sudoku/daily/daily_record.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "sudoku/game/puzzle_group_data.h"
#include "sudoku/game/saved_figures.h"

namespace quorvel::Sudoku::daily {
namespace {
const PuzzleGroupData* Playable(const std::vector<PuzzleGroupData>& groups, const std::string& id) {
  for (const PuzzleGroupData& g : groups)
    if (g.groupId == id && !g.puzzleFiles.empty()) return &g;
  return nullptr;
}
// The puzzle's board size, from its file's box fields (files are known to be playable).
int BoardSizeOf(const std::string& file) {
  int seed = 0, rows = 0, cols = 0;
  return std::sscanf(file.c_str(), "%d,%d,%d", &seed, &rows, &cols) == 3 ? rows * cols : 9;
}
}  // namespace

unsigned SeedFor(int day) {
  // splitmix64 of the day number: every date its own, well-spread value.
  std::uint64_t z = static_cast<std::uint64_t>(static_cast<std::int64_t>(day)) + 0x9E3779B97F4A7C15ull;
  // These steps rely on unsigned 64-bit wraparound. Changing a constant or a shift would give
  // dates different puzzles.
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<unsigned>((z ^ (z >> 31)) & 0xFFFFFFFFu);
}

std::optional<Pick> PickFor(int day, const std::vector<PuzzleGroupData>& groups) {
  const int weekday = ((day % 7) + 7 + 3) % 7;
  const PuzzleGroupData* g = nullptr;
  // Walks down the rotation: on a Sunday with no playable "expert" or "hard" group, w goes 6, 5, 4
  // and stops at 3, "medium".
  for (int w = weekday; w >= 0 && !g; --w) g = Playable(groups, kRotation[w]);
  for (const PuzzleGroupData& any : groups)
    if (!g && !any.puzzleFiles.empty()) g = &any;
  if (!g) return std::nullopt;
  Pick p;
  p.seed = SeedFor(day);
  p.groupId = g->groupId;
  p.file = static_cast<int>(p.seed % g->puzzleFiles.size());
  // Uses the seed's upper 16 bits, while the file index uses the whole seed. A board of size 9
  // gets a shift from 0 to 8.
  p.shift = static_cast<int>((p.seed >> 16) % static_cast<unsigned>(BoardSizeOf(g->puzzleFiles[p.file])));
  return p;
}

// With days 10 to 12 done, the streak on day 13 is 3 while that day is open and 4 once it is done.
// On day 14, with 13 missed, it is 0.
int Record::Streak(int today) const {
  int day = Done(today) ? today : today - 1;
  int n = 0;
  while (Done(day)) ++n, --day;
  return n;
}

bool Record::Complete(int day, float seconds) {
  // The day goes in before Streak(day) is called, so the streak includes it. Completing the same
  // day again adds no second entry but still counts as a completion.
  doneDays.insert(day);
  ++completed;
  started = std::max(started, completed);
  totalTime += seconds;
  longestStreak = std::max(longestStreak, Streak(day));
  // The first completion is a new best because 0 means no time yet; an equal time is not.
  if (minTime == 0 || seconds < minTime) {
    minTime = seconds;
    return true;
  }
  return false;
}

eng::Json Record::Save() const {
  eng::Json out = eng::Json::MakeObject();
  eng::Json days = eng::Json::MakeArray();
  for (int d : doneDays) days.Push(d);
  out.Set("done_days", std::move(days));
  out.Set("started", started);
  out.Set("completed", completed);
  out.Set("min_time", minTime);
  out.Set("total_time", totalTime);
  out.Set("longest_streak", longestStreak);
  return out;
}

void Record::Load(const eng::Json& node) {
  // Whole numbers only here, at most 10^9.
  auto count = [&](const char* key) { return saved::Count(node.Get(key), 1000000000, true); };
  auto seconds = [&](const char* key) { return saved::Seconds(node.Get(key)); };
  // Loading replaces the days instead of merging them. Entries that are not whole numbers from 0
  // to 2999999 are skipped one by one.
  doneDays.clear();
  if (const eng::Json* days = node.Get("done_days"))
    for (const eng::Json& d : days->AsArray())
      if (d.IsInt() && d.AsInt() >= 0 && d.AsInt() < 3000000) doneDays.insert(static_cast<int>(d.AsInt()));
  completed = count("completed");
  // Keeps the rule that Complete also keeps: never fewer starts than completions.
  started = std::max(count("started"), completed);
  minTime = seconds("min_time");
  totalTime = seconds("total_time");
  longestStreak = count("longest_streak");
}

}  // namespace quorvel::Sudoku::daily
