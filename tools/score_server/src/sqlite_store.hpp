// The embedded store: one SQLite file holds the boards, and an index in memory ranks them.
// The file is the record; the index is rebuilt from it at start and kept in step with every
// write, so reads never touch the file. One server process owns a file at a time.
#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "board_index.hpp"
#include "score_store.hpp"
#include "score_writer.hpp"

namespace score_server {

// Holds an exclusive advisory lock (flock) on a file while it lives. It is released only
// when the descriptor closes, after the database connection is gone: closing another
// descriptor of the file earlier would drop SQLite's own locks.
class FileLock {
 public:
  explicit FileLock(const std::string& path);  // throws SqliteError when taken or unopenable
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

class SqliteStore : public ScoreStore {
 public:
  // Opens or creates the database at `path` and loads it; throws SqliteError, also when
  // another server has the file open.
  explicit SqliteStore(const std::string& path);

  BoardView submit(const Submission& s, const BoardShape& shape) override;

  std::size_t players_loaded() const { return loaded_; }

 private:
  // A submission that changes its board, waiting for the transaction that records it.
  struct Pending {
    const Submission* submission;
    Board* board;
    bool done = false;
    std::exception_ptr error;
  };
  void record(Pending& p);
  void write_batch(const std::vector<Pending*>& batch);

  FileLock lock_;  // first in, last out
  ScoreWriter writer_;
  BoardIndex index_;
  std::size_t loaded_ = 0;

  // Group commit: while one thread writes a batch, the submissions that arrive queue up and
  // the next batch records them all in one transaction.
  std::mutex queue_mutex_;
  std::condition_variable batch_done_;
  std::vector<Pending*> queue_;
  bool writing_ = false;
};

}  // namespace score_server
