// Reads one player's view of a board. Each reader owns a connection; several readers work
// in parallel, each inside its own snapshot.
#pragma once

#include "board_view.hpp"
#include "sqlite.hpp"
#include "submission.hpp"

namespace score_server {

class BoardReader {
 public:
  explicit BoardReader(const std::string& path);  // throws SqliteError

  // Everything comes from a single read transaction, so ranks, top list and neighbours
  // agree with each other. Throws SqliteError, also when the player has no row.
  BoardView read(const Submission& s, const BoardShape& shape);

 private:
  BoardView read_in_snapshot(const Submission& s, const BoardShape& shape);
  std::vector<RankedEntry> neighbours(Statement& stmt, const Submission& s, std::int64_t score,
                                      std::int64_t seq, std::int64_t first_rank,
                                      std::int64_t step, int count);

  Database db_;
  Statement begin_, end_;
  Statement rank_, top_, above_, below_;
};

}  // namespace score_server
