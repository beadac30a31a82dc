// The embedded store: one SQLite file holds the boards, and an index in memory ranks them.
// The file is the record; the index is rebuilt from it at start and kept in step with every
// write, so reads never touch the file. One server process owns a file at a time.
#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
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
  // another server has the file open. `limits` bound the write-ahead log.
  explicit SqliteStore(const std::string& path, LogLimits limits = {});
  // Writes what is queued, then closes the file.
  ~SqliteStore() override;

  BoardView submit(const Submission& s, const BoardShape& shape) override;
  bool answer_now(const Submission& s, const BoardShape& shape, BoardView& out) override;
  void submit_async(Submission s, BoardShape shape, Completion done) override;

  std::size_t players_loaded() const { return loaded_; }

 private:
  // A submission that changes its board, waiting for the transaction that records it.
  struct Pending {
    Submission submission;
    BoardShape shape;
    Board* board;
    Completion done;
  };
  void write_loop();
  void write_batch(std::vector<Pending>& batch);

  FileLock lock_;  // first in, last out
  ScoreWriter writer_;
  BoardIndex index_;
  std::size_t loaded_ = 0;

  // Group commit: one thread writes the file. While it writes a batch, the submissions that
  // arrive queue up, and the next batch records them all in one transaction; each is
  // answered once its batch committed.
  std::mutex queue_mutex_;
  std::condition_variable queue_ready_;
  std::vector<Pending> queue_;
  bool stopping_ = false;
  std::thread writer_thread_;  // last: starts once everything above exists
};

}  // namespace score_server
