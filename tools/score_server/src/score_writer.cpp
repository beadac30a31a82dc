#include "score_writer.hpp"

#include <chrono>
#include <cstdio>

#include "schema.hpp"

namespace score_server {
namespace {

std::int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

#define ROW "game = ?1 AND mode = ?2 AND device = ?3"
#define SCORE_WRITER_MMAP_BYTES "1073741824"

}  // namespace

ScoreWriter::ScoreWriter(const std::string& path, LogLimits limits)
    : db_(path),
      checkpointer_((apply_schema(db_), path), limits),
      begin_(db_, "BEGIN IMMEDIATE"),
      commit_(db_, "COMMIT"),
      rollback_(db_, "ROLLBACK"),
      insert_(db_,
              "INSERT INTO scores (game, mode, device, name, score, achieved_seq, achieved_at,"
              " updated_at, verified) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7, ?8)"),
      raise_(db_,
             "UPDATE scores SET name = ?4, score = ?5, achieved_seq = ?6, achieved_at = ?7,"
             " updated_at = ?7, verified = ?8 WHERE " ROW),
      rename_(db_, "UPDATE scores SET name = ?4, updated_at = ?5 WHERE " ROW),
      prove_(db_, "UPDATE scores SET name = ?4, updated_at = ?5, verified = 1 WHERE " ROW),
      read_seq_(db_, "SELECT value FROM counters WHERE name = 'achievement'"),
      write_seq_(db_, "UPDATE counters SET value = ?1 WHERE name = 'achievement'"),
      all_(db_, "SELECT game, mode, device, name, score, achieved_seq, verified FROM scores"),
      use_seed_(db_, "INSERT OR IGNORE INTO used_seeds (seed, expires) VALUES (?1, ?2)"),
      forget_seeds_(db_, "DELETE FROM used_seeds WHERE expires < ?1") {
  // Each write finds its row through the key's index and the table: with SQLite's small
  // default cache nearly every level of both trees of a big board is read from the file
  // again, a system call each. Mapped into memory (up to 1 GB of file), those reads cost none.
  db_.exec("PRAGMA mmap_size=" SCORE_WRITER_MMAP_BYTES);
  StatementRun run(read_seq_);
  if (!run->step()) db_.fail("achievement counter missing");
  seq_ = run->column_int(0);
  checkpointer_.watch(db_);
}

std::optional<PlayerEntry> ScoreWriter::record(const Submission& s, const PlayerEntry* current) {
  const RowChange change = row_change(current, s.score, s.name, s.proof.has_value());
  if (change == RowChange::none) return std::nullopt;
  const std::int64_t now = now_ms();
  if (change == RowChange::rename || change == RowChange::prove) {
    StatementRun write(change == RowChange::prove ? prove_ : rename_);
    write->bind(1, s.game).bind(2, s.mode).bind(3, s.device).bind(4, s.name).bind(5, now);
    write->step();
    return PlayerEntry{s.name, current->score, current->seq, change == RowChange::prove || current->verified};
  }
  const std::int64_t seq = ++seq_;
  const bool proved = s.proof.has_value();
  StatementRun write(current ? raise_ : insert_);
  write->bind(1, s.game).bind(2, s.mode).bind(3, s.device).bind(4, s.name);
  write->bind(5, s.score).bind(6, seq).bind(7, now).bind(8, proved ? 1 : 0);
  write->step();
  return PlayerEntry{s.name, s.score, seq, proved};
}

bool ScoreWriter::use_seed(const Submission::Proof& proof) {
  StatementRun write(use_seed_);
  // Seeds are 64-bit patterns; SQLite keeps them as signed integers, the same bits.
  write->bind(1, static_cast<std::int64_t>(proof.seed)).bind(2, proof.expires);
  write->step();
  return sqlite3_changes(db_.handle()) == 1;
}

void ScoreWriter::in_batch(const std::function<void()>& fn) {
  // One counter update per batch instead of one per achievement; a batch that fails gives
  // its numbers back, as the file never saw them.
  const std::int64_t before = seq_;
  try {
    in_transaction(begin_, commit_, rollback_, [&] {
      fn();
      // Starting at 7, a batch with three new bests writes 10 once; a batch of renames leaves the
      // counter row alone.
      if (seq_ != before) {
        StatementRun run(write_seq_);
        run->bind(1, seq_);
        run->step();
      }
    });
  } catch (...) {
    seq_ = before;
    throw;
  }
}

void ScoreWriter::between_batches() {
  checkpointer_.after_batch(db_);
  // Expired seeds can no longer be proved: once a minute they are let go.
  const std::int64_t now = now_ms() / 1000;
  if (now - seeds_swept_ < 60) return;
  seeds_swept_ = now;
  try {
    StatementRun run(forget_seeds_);
    run->bind(1, now);
    run->step();
  } catch (const SqliteError& e) {  // kept for the next sweep; nothing is lost
    std::fprintf(stderr, "score_server: could not forget expired seeds: %s\n", e.what());
  }
}

void ScoreWriter::for_each_row(
    const std::function<void(const std::string&, const std::string&, const std::string&, const PlayerEntry&)>& row) {
  StatementRun run(all_);
  while (run->step()) {
    row(run->column_text(0), run->column_text(1), run->column_text(2),
        PlayerEntry{run->column_text(3), run->column_int(4), run->column_int(5), run->column_int(6) != 0});
  }
}

}  // namespace score_server
