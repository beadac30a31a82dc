/*
 * Builds a player's view of a board from SQL statements prepared once per connection. A read opens
 * a transaction, looks up the player's row and rank, lists the top, then fetches the neighbours on
 * each side. The rank query has to run first, because the neighbour queries start from the score
 * and sequence number it returns.
 */
#include "board_reader.hpp"

#include <algorithm>

#include "schema.hpp"

namespace score_server {
namespace {

#define BOARD "game = ?1 AND mode = ?2"
// Ranked ahead of / behind (score ?3, achievement ?4): higher score first, then earlier.
#define AHEAD "(score > ?3 OR (score = ?3 AND achieved_seq < ?4))"
// Both conditions are strict, so the player's own row matches neither and is added separately.
#define BEHIND "(score < ?3 OR (score = ?3 AND achieved_seq > ?4))"

}  // namespace

// Settings are applied before the first statement is prepared, which relies on db_ and begin_
// being declared first. Rank is higher scores, plus equal scores reached earlier, plus one: with
// 900, 700 (seq 3) and 700 (seq 8), the last ranks 1 + 1 + 1 = 3.
BoardReader::BoardReader(const std::string& path)
    : db_(path),
      begin_(apply_settings(db_), "BEGIN"),
      end_(db_, "COMMIT"),
      // Two counts, each a plain range of the rank index, rather than one OR'ed condition
      // that SQLite would test row by row over the whole board.
      rank_(db_,
            "SELECT s.name, s.score, s.achieved_seq,"
            " (SELECT COUNT(*) FROM scores WHERE " BOARD " AND score > s.score)"
            " + (SELECT COUNT(*) FROM scores WHERE " BOARD
            " AND score = s.score AND achieved_seq < s.achieved_seq) + 1"
            " FROM scores AS s WHERE s.game = ?1 AND s.mode = ?2 AND s.device = ?3"),
      top_(db_, "SELECT name, score FROM scores WHERE " BOARD
                " ORDER BY score DESC, achieved_seq ASC LIMIT ?3"),
      above_(db_, "SELECT name, score FROM scores WHERE " BOARD " AND " AHEAD
                  " ORDER BY score ASC, achieved_seq DESC LIMIT ?5"),
      below_(db_, "SELECT name, score FROM scores WHERE " BOARD " AND " BEHIND
                  " ORDER BY score DESC, achieved_seq ASC LIMIT ?5") {}

// Rows arrive nearest first, so ranks are counted from first_rank by step, not queried. A count of
// 0 gives an empty list; a negative one would mean no limit to SQLite.
std::vector<RankedEntry> BoardReader::neighbours(Statement& stmt, const Submission& s,
                                                 std::int64_t score, std::int64_t seq,
                                                 std::int64_t first_rank, std::int64_t step,
                                                 int count) {
  std::vector<RankedEntry> out;
  StatementRun run(stmt);
  run->bind(1, s.game).bind(2, s.mode).bind(3, score).bind(4, seq).bind(5, std::int64_t{count});
  for (std::int64_t r = first_rank; run->step(); r += step) {
    out.push_back({run->column_text(0), run->column_int(1), r});
  }
  return out;
}

// A plain BEGIN takes no snapshot until the first read, so the rank query fixes the state the
// later queries see.
BoardView BoardReader::read_in_snapshot(const Submission& s, const BoardShape& shape) {
  BoardView view;
  RankedEntry self;
  std::int64_t seq = 0;
  {
    StatementRun rank(rank_);
    rank->bind(1, s.game).bind(2, s.mode).bind(3, s.device);
    if (!rank->step()) db_.fail("player has no row on the board");
    self = {rank->column_text(0), rank->column_int(1), rank->column_int(3)};
    seq = rank->column_int(2);
  }
  view.best = self.score;
  view.position = self.rank;
  {
    StatementRun top(top_);
    top->bind(1, s.game).bind(2, s.mode).bind(3, std::int64_t{shape.top});
    for (std::int64_t r = 1; top->step(); ++r) {
      view.top.push_back({top->column_text(0), top->column_int(1), r});
    }
  }
  view.around = neighbours(above_, s, self.score, seq, self.rank - 1, -1, shape.around);
  // For rank 5 with two each side, above_ yields ranks 4, 3; reversed they read 3, 4, ready for 5,
  // 6, 7.
  std::reverse(view.around.begin(), view.around.end());
  view.around.push_back(std::move(self));
  for (auto& e : neighbours(below_, s, view.best, seq, view.position + 1, +1, shape.around)) {
    view.around.push_back(std::move(e));
  }
  return view;
}

BoardView BoardReader::read(const Submission& s, const BoardShape& shape) {
  // A read-only transaction: ending it is all there is to undo.
  return in_transaction(begin_, end_, end_, [&] { return read_in_snapshot(s, shape); });
}

}  // namespace score_server
