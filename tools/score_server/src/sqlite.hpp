// A thin owner of an SQLite connection and its prepared statements. Values only ever reach
// SQL through bind(): no statement text is built from outside input.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace score_server {

struct SqliteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Database {
 public:
  // Opens (creating if needed) the file at `path`; throws SqliteError.
  explicit Database(const std::string& path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void exec(const char* sql);  // for fixed statements (schema, pragmas, BEGIN/COMMIT)
  sqlite3* handle() const { return db_; }
  [[noreturn]] void fail(const std::string& what) const;

 private:
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  Statement(Database& db, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, std::string_view value);
  bool step();   // true while a row is available; throws on error
  void reset();  // ready for the next run (bindings cleared)

  std::int64_t column_int(int index) const;
  std::string column_text(int index) const;

 private:
  Database& db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement when the scope ends, so an exception leaves it reusable.
class StatementRun {
 public:
  explicit StatementRun(Statement& s) : s_(s) {}
  ~StatementRun() { s_.reset(); }
  Statement* operator->() { return &s_; }

 private:
  Statement& s_;
};

}  // namespace score_server
