#include "score_writer.hpp"

#include <chrono>

#include "schema.hpp"

namespace score_server {
namespace {

std::int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

#define ROW "game = ?1 AND mode = ?2 AND device = ?3"

}  // namespace

ScoreWriter::ScoreWriter(const std::string& path)
    : db_(path),
      begin_(apply_schema(db_), "BEGIN IMMEDIATE"),
      commit_(db_, "COMMIT"),
      rollback_(db_, "ROLLBACK"),
      find_(db_, "SELECT score, name FROM scores WHERE " ROW),
      insert_(db_,
              "INSERT INTO scores (game, mode, device, name, score, achieved_seq, achieved_at,"
              " updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7)"),
      raise_(db_,
             "UPDATE scores SET name = ?4, score = ?5, achieved_seq = ?6, achieved_at = ?7,"
             " updated_at = ?7 WHERE " ROW),
      rename_(db_, "UPDATE scores SET name = ?4, updated_at = ?5 WHERE " ROW),
      next_seq_(db_,
                "UPDATE counters SET value = value + 1 WHERE name = 'achievement' RETURNING value") {}

std::int64_t ScoreWriter::next_sequence() {
  StatementRun run(next_seq_);
  if (!run->step()) db_.fail("achievement counter missing");
  return run->column_int(0);
}

void ScoreWriter::apply(const Submission& s) {
  std::int64_t old_score = -1;
  std::string old_name;
  {
    StatementRun find(find_);
    find->bind(1, s.game).bind(2, s.mode).bind(3, s.device);
    if (find->step()) {
      old_score = find->column_int(0);
      old_name = find->column_text(1);
    }
  }
  const std::int64_t now = now_ms();
  if (old_score < 0 || s.score > old_score) {
    const std::int64_t seq = next_sequence();
    StatementRun write(old_score < 0 ? insert_ : raise_);
    write->bind(1, s.game).bind(2, s.mode).bind(3, s.device).bind(4, s.name);
    write->bind(5, s.score).bind(6, seq).bind(7, now);
    write->step();
  } else if (s.name != old_name) {
    StatementRun write(rename_);
    write->bind(1, s.game).bind(2, s.mode).bind(3, s.device).bind(4, s.name).bind(5, now);
    write->step();
  }
}

void ScoreWriter::record(const Submission& s) {
  in_transaction(begin_, commit_, rollback_, [&] { apply(s); });
}

}  // namespace score_server
