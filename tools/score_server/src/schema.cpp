#include "schema.hpp"

namespace score_server {

// Waits this long for a lock held by another process (a backup, the sqlite3 shell).
constexpr int kBusyTimeoutMs = 5000;

Database& apply_settings(Database& db) {
  sqlite3_busy_timeout(db.handle(), kBusyTimeoutMs);
  return db;
}

Database& apply_schema(Database& db) {
  apply_settings(db);
  // WAL lets reading connections work beside the writer; NORMAL sync is safe in WAL mode:
  // a power cut may lose the last commits, never the file.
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
    -- Ranks are kept in memory; an index in rank order would only cost every write.
    DROP INDEX IF EXISTS scores_by_rank;
    CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
    INSERT OR IGNORE INTO counters (name, value) VALUES ('achievement', 0);
    PRAGMA user_version = 1;
  )sql");
  return db;
}

}  // namespace score_server
