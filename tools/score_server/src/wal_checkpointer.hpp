// Keeps the SQLite file's write-ahead log short without holding up the writer.
//
// A commit only appends to the log; a checkpoint copies the log back into the file and
// syncs it, which takes far longer than a batch. Left to SQLite, the writer would run one
// inside every thousandth page's commit, and every request in that batch would wait for
// it. Here a thread with a connection of its own copies the log (a passive checkpoint: it
// never blocks the writer) each time enough has been committed, and syncs the file after
// each pass. Under a steady stream of writes the log is then never fully copied at the
// moment the writer starts a transaction, so it would not start over from its beginning
// and would grow without end. So, once the log has passed a cap, the writer finishes the
// copy itself between two batches (only what came since the thread's last pass, a few
// milliseconds), and the log starts over. When writes pause, the thread's own pass reaches
// the end of the log and the writer never has to.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "sqlite.hpp"

namespace score_server {

// In pages of the file (4 KB).
struct LogLimits {
  int pass_pages = 1000;  // committed since the thread's last pass: it copies again
  int cap_pages = 16384;  // the log's size past which the writer finishes the copy (64 MB)
};

class WalCheckpointer {
 public:
  // Opens its own connection to `path`; throws SqliteError.
  WalCheckpointer(const std::string& path, LogLimits limits);
  ~WalCheckpointer();  // waits for a pass in progress
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Makes `writer` report its commits here and turns its own checkpoints off.
  void watch(Database& writer);
  // For the writer, between two batches: finishes the copy on its connection once the log
  // has passed the cap. Errors are logged.
  void after_batch(Database& writer);

 private:
  static int on_commit(void* self, sqlite3* db, const char* name, int pages);
  void run();
  void sync_file();

  Database db_;
  const LogLimits limits_;
  std::mutex mutex_;
  std::condition_variable wake_;       // for the thread: a pass is due
  std::condition_variable pass_done_;  // for the writer: the thread's pass ended
  int log_pages_ = 0;                  // as the writer's last commit left the log
  int copied_pages_ = 0;               // the log's size when the thread's last pass began
  int finish_at_;                      // the log's size at which the writer finishes the copy
  bool passing_ = false;               // the thread copies
  bool finishing_ = false;             // the writer copies
  bool stopping_ = false;
  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace score_server
