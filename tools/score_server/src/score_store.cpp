#include "score_store.hpp"

#include <algorithm>
#include <chrono>

namespace score_server {
namespace {

constexpr int kBusyTimeoutMs = 5000;

// Opening applies the schema before any statement is prepared.
Database& with_schema(Database& db) {
  sqlite3_busy_timeout(db.handle(), kBusyTimeoutMs);
  // WAL lets readers (a backup, a look with the sqlite3 shell) run beside the server;
  // NORMAL sync is safe in WAL mode: a power cut may lose the last commits, never the file.
  db.exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
  db.exec(R"sql(
    CREATE TABLE IF NOT EXISTS scores (
      game TEXT NOT NULL,
      mode TEXT NOT NULL,
      device TEXT NOT NULL,
      name TEXT NOT NULL,
      score INTEGER NOT NULL,
      achieved_seq INTEGER NOT NULL,  -- when this best was reached, in submission order
      achieved_at INTEGER NOT NULL,   -- the same moment, Unix milliseconds
      updated_at INTEGER NOT NULL,    -- latest submission, Unix milliseconds
      PRIMARY KEY (game, mode, device)
    );
    CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (game, mode, score DESC, achieved_seq);
    CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
    INSERT OR IGNORE INTO counters (name, value) VALUES ('achievement', 0);
    PRAGMA user_version = 1;
  )sql");
  return db;
}

std::int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Players ranked strictly ahead of (score ?3, sequence ?4) on board (?1, ?2).
#define AHEAD "(score > ?3 OR (score = ?3 AND achieved_seq < ?4))"
#define BEHIND "(score < ?3 OR (score = ?3 AND achieved_seq > ?4))"
#define BOARD "game = ?1 AND mode = ?2"

}  // namespace

ScoreStore::ScoreStore(const std::string& path)
    : db_(path),
      begin_(with_schema(db_), "BEGIN IMMEDIATE"),
      commit_(db_, "COMMIT"),
      rollback_(db_, "ROLLBACK"),
      find_(db_, "SELECT score, name FROM scores WHERE " BOARD " AND device = ?3"),
      insert_(db_,
              "INSERT INTO scores (game, mode, device, name, score, achieved_seq, achieved_at,"
              " updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7)"),
      raise_(db_,
             "UPDATE scores SET name = ?4, score = ?5, achieved_seq = ?6, achieved_at = ?7,"
             " updated_at = ?7 WHERE " BOARD " AND device = ?3"),
      rename_(db_,
              "UPDATE scores SET name = ?4, updated_at = ?5 WHERE " BOARD " AND device = ?3"),
      next_seq_(db_,
                "UPDATE counters SET value = value + 1 WHERE name = 'achievement' RETURNING value"),
      rank_(db_,
            "SELECT s.score, s.achieved_seq, (SELECT COUNT(*) FROM scores WHERE " BOARD
            " AND (score > s.score OR (score = s.score AND achieved_seq < s.achieved_seq))) + 1"
            " FROM scores AS s WHERE s.game = ?1 AND s.mode = ?2 AND s.device = ?3"),
      top_(db_, "SELECT name, score FROM scores WHERE " BOARD
                " ORDER BY score DESC, achieved_seq ASC LIMIT ?3"),
      above_(db_, "SELECT name, score FROM scores WHERE " BOARD " AND " AHEAD
                  " ORDER BY score ASC, achieved_seq DESC LIMIT ?5"),
      below_(db_, "SELECT name, score FROM scores WHERE " BOARD " AND " BEHIND
                  " ORDER BY score DESC, achieved_seq ASC LIMIT ?5") {}

std::int64_t ScoreStore::next_sequence() {
  StatementRun run(next_seq_);
  if (!run->step()) db_.fail("achievement counter missing");
  return run->column_int(0);
}

void ScoreStore::record(const Submission& s) {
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

BoardView ScoreStore::read(const Submission& s, const BoardShape& shape) {
  BoardView view;
  std::int64_t seq = 0;
  {
    StatementRun rank(rank_);
    rank->bind(1, s.game).bind(2, s.mode).bind(3, s.device);
    if (!rank->step()) db_.fail("submitted row not found");
    view.best = rank->column_int(0);
    seq = rank->column_int(1);
    view.position = rank->column_int(2);
  }
  {
    StatementRun top(top_);
    top->bind(1, s.game).bind(2, s.mode).bind(3, std::int64_t{shape.top});
    for (std::int64_t r = 1; top->step(); ++r) {
      view.top.push_back({top->column_text(0), top->column_int(1), r});
    }
  }
  const auto neighbours = [&](Statement& stmt, std::int64_t step) {
    std::vector<RankedEntry> out;
    StatementRun run(stmt);
    run->bind(1, s.game).bind(2, s.mode).bind(3, view.best).bind(4, seq);
    run->bind(5, std::int64_t{shape.around});
    for (std::int64_t r = view.position + step; run->step(); r += step) {
      out.push_back({run->column_text(0), run->column_int(1), r});
    }
    return out;
  };
  std::vector<RankedEntry> above = neighbours(above_, -1);
  std::reverse(above.begin(), above.end());
  view.around = std::move(above);
  view.around.push_back({s.name, view.best, view.position});
  for (auto& e : neighbours(below_, +1)) view.around.push_back(std::move(e));
  return view;
}

BoardView ScoreStore::submit(const Submission& s, const BoardShape& shape) {
  std::lock_guard lock(mutex_);
  {
    StatementRun begin(begin_);
    begin->step();
  }
  try {
    record(s);
    BoardView view = read(s, shape);
    StatementRun commit(commit_);
    commit->step();
    return view;
  } catch (...) {
    StatementRun rollback(rollback_);
    try {
      rollback->step();
    } catch (const SqliteError&) {
      // Already rolled back by SQLite itself (e.g. after a full disk); nothing left to undo.
    }
    throw;
  }
}

}  // namespace score_server
