// The leaderboards: one row per (game, mode, device) holding the device's best score and its
// latest name, in one SQLite file.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "sqlite.hpp"
#include "submission.hpp"

namespace score_server {

struct RankedEntry {
  std::string name;
  std::int64_t score = 0;
  std::int64_t rank = 0;  // 1-based
};

// What one submission sees of its board, read in the same transaction that recorded it.
struct BoardView {
  std::int64_t best = 0;      // the player's stored best after this submission
  std::int64_t position = 0;  // the player's 1-based rank
  std::vector<RankedEntry> top;
  std::vector<RankedEntry> around;  // up to `around` players each side, the player included
};

struct BoardShape {
  int top = 10;
  int around = 2;
};

class ScoreStore {
 public:
  // Opens or creates the database at `path`; throws SqliteError.
  explicit ScoreStore(const std::string& path);

  // Records `s` (the best never goes down; the name always follows the latest request) and
  // reads the board. Ranks order by score, higher first, then by who reached it first.
  // Safe to call from many threads: submissions are applied one at a time.
  BoardView submit(const Submission& s, const BoardShape& shape);

 private:
  std::int64_t next_sequence();
  void record(const Submission& s);
  BoardView read(const Submission& s, const BoardShape& shape);

  std::mutex mutex_;
  Database db_;
  Statement begin_, commit_, rollback_;
  Statement find_, insert_, raise_, rename_, next_seq_;
  Statement rank_, top_, above_, below_;
};

}  // namespace score_server
