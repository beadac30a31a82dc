// A thin owner of an SQLite connection and its prepared statements. Values only ever reach
// SQL through bind(): no statement text is built from outside input.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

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

// Runs fn between `begin` and `end` and hands back what it returns. When fn or `end` throws,
// `undo` is stepped and the exception goes on; a failure of `undo` itself is dropped, as SQLite
// may already have ended the transaction on its own (e.g. on a full disk).
template <class Fn>
auto in_transaction(Statement& begin, Statement& end, Statement& undo, Fn&& fn) -> decltype(fn()) {
  {
    StatementRun run(begin);
    run->step();
  }
  try {
    if constexpr (std::is_void_v<decltype(fn())>) {
      fn();
      StatementRun run(end);
      run->step();
    } else {
      auto result = fn();
      StatementRun run(end);
      run->step();
      return result;
    }
  } catch (...) {
    StatementRun run(undo);
    try {
      run->step();
    } catch (const SqliteError&) {
      // Nothing left to undo.
    }
    throw;
  }
}

}  // namespace score_server
