// Records submissions: the one connection that writes, used by one thread at a time.
#pragma once

#include "sqlite.hpp"
#include "submission.hpp"

namespace score_server {

class ScoreWriter {
 public:
  // Opens the file, creating the schema if needed; throws SqliteError.
  explicit ScoreWriter(const std::string& path);

  // In one transaction: a new player gets a row; a higher score raises the best and counts
  // as a new achievement (for ordering ties); a lower or equal one only renames.
  void record(const Submission& s);

 private:
  std::int64_t next_sequence();
  void apply(const Submission& s);

  Database db_;
  Statement begin_, commit_, rollback_;
  Statement find_, insert_, raise_, rename_, next_seq_;
};

}  // namespace score_server
