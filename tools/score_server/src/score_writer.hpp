// Records submissions in the SQLite file: the one connection that writes, used by one
// thread at a time.
#pragma once

#include <functional>
#include <optional>

#include "board_index.hpp"
#include "sqlite.hpp"
#include "submission.hpp"
#include "wal_checkpointer.hpp"

namespace score_server {

class ScoreWriter {
 public:
  // Opens the file, creating the schema if needed; throws SqliteError.
  explicit ScoreWriter(const std::string& path, LogLimits limits = {});

  // `current` is the device's row as it stands (nullptr when it has none). A new player
  // gets a row; a higher score raises the best and counts as a new achievement (for
  // ordering ties), proved or not as the submission is; a proved score equal to an unproved
  // best proves it (its tie order stays); a lower or equal one only renames. Returns the row
  // as it now is, or nullopt when nothing had to change (then nothing was written). Runs
  // inside in_batch(): several submissions share one transaction.
  std::optional<PlayerEntry> record(const Submission& s, const PlayerEntry* current);

  // Spends the seed of a proved submission; false when it was spent before (then nothing may
  // be recorded for it). Inside in_batch(), before record(): both commit or neither does.
  bool use_seed(const Submission::Proof& proof);

  // Runs `fn` in one write transaction; throws (and rolls back) when any part fails.
  // The achievement counter is kept here between batches and written with each one.
  void in_batch(const std::function<void()>& fn);

  // Upkeep between two batches, once the last one was answered.
  void between_batches();

  // Calls `row` for every stored row (at start-up, to fill the index).
  void for_each_row(const std::function<void(const std::string& game, const std::string& mode,
                                             const std::string& device, const PlayerEntry& entry)>& row);

 private:
  Database db_;
  WalCheckpointer checkpointer_;
  Statement begin_, commit_, rollback_;
  Statement insert_, raise_, rename_, prove_, read_seq_, write_seq_, all_;
  Statement use_seed_, forget_seeds_;
  std::int64_t seq_ = 0;          // the last achievement given out, as the file will hold it
  std::int64_t seeds_swept_ = 0;  // Unix seconds of the last sweep of expired seeds
};

}  // namespace score_server
