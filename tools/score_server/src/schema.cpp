#include "schema.hpp"

#include <string>
#include <string_view>

namespace score_server {

// Waits this long for a lock held by another process (a backup, the sqlite3 shell).
constexpr int kBusyTimeoutMs = 5000;

Database& apply_settings(Database& db) {
  sqlite3_busy_timeout(db.handle(), kBusyTimeoutMs);
  return db;
}

namespace {

// The layout's version, in the file's user_version. A file of an older version is brought up
// to date in place when it opens; the steps below never drop or rewrite what it holds.
constexpr int kSchemaVersion = 2;

int user_version(Database& db) {
  Statement read(db, "PRAGMA user_version");
  StatementRun run(read);
  return run->step() ? static_cast<int>(run->column_int(0)) : 0;
}

bool has_column(Database& db, const char* table, std::string_view column) {
  Statement read(db, (std::string("PRAGMA table_info(") + table + ")").c_str());
  StatementRun run(read);
  while (run->step()) {
    if (run->column_text(1) == column) return true;
  }
  return false;
}

}  // namespace

Database& apply_schema(Database& db) {
  apply_settings(db);
  // WAL lets reading connections work beside the writer; NORMAL sync is safe in WAL mode:
  // a power cut may lose the last commits, never the file.
  db.exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
  db.exec("BEGIN IMMEDIATE");
  try {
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
      -- Ranks are kept in memory; an index in rank order would only cost every write.
      DROP INDEX IF EXISTS scores_by_rank;
      CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
      INSERT OR IGNORE INTO counters (name, value) VALUES ('achievement', 0);
      -- Seeds whose proof is stored: each proves one game. Kept until they expire.
      CREATE TABLE IF NOT EXISTS used_seeds (seed INTEGER PRIMARY KEY, expires INTEGER NOT NULL);
    )sql");
    // Version 2: a best may be proved (its game replayed by the server). Rows from before
    // were never proved.
    if (!has_column(db, "scores", "verified"))
      db.exec("ALTER TABLE scores ADD COLUMN verified INTEGER NOT NULL DEFAULT 0");
    if (user_version(db) < kSchemaVersion) db.exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    db.exec("COMMIT");
  } catch (...) {
    sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  return db;
}

}  // namespace score_server
