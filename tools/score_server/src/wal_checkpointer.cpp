#include "wal_checkpointer.hpp"

#include <pthread.h>

#include <cstdio>

#include "schema.hpp"

namespace score_server {

WalCheckpointer::WalCheckpointer(const std::string& path, LogLimits limits)
    : db_(path), limits_(limits), finish_at_(limits.cap_pages) {
  apply_settings(db_);
  // A connection finds the log when it first reads the file; until then it has nothing to
  // copy.
  db_.exec("SELECT count(*) FROM sqlite_master");
  thread_ = std::thread([this] { run(); });
}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void WalCheckpointer::watch(Database& writer) { sqlite3_wal_hook(writer.handle(), &WalCheckpointer::on_commit, this); }

int WalCheckpointer::on_commit(void* self, sqlite3*, const char*, int pages) {
  auto* c = static_cast<WalCheckpointer*>(self);
  bool wake = false;
  {
    std::lock_guard lock(c->mutex_);
    if (pages < c->log_pages_) {  // the log started over
      c->copied_pages_ = 0;
      c->finish_at_ = c->limits_.cap_pages;
    }
    c->log_pages_ = pages;
    wake = !c->passing_ && !c->finishing_ && pages - c->copied_pages_ >= c->limits_.pass_pages;
  }
  if (wake) c->wake_.notify_one();
  return SQLITE_OK;
}

void WalCheckpointer::after_batch(Database& writer) {
  {
    std::unique_lock lock(mutex_);
    if (log_pages_ < finish_at_) return;
    // Should the log not start over (another process is reading the file), try again once
    // it has grown a little more, not after every batch.
    finish_at_ = log_pages_ + limits_.pass_pages;
    // One checkpoint at a time: let the thread's pass end (it has copied most of the log
    // then) and keep it from starting another until the writer is done.
    finishing_ = true;
    pass_done_.wait(lock, [this] { return !passing_; });
  }
  // No transaction is open on the writer here, so this copies every page the thread has
  // not copied yet, and the next transaction starts the log over.
  const int rc = sqlite3_wal_checkpoint_v2(writer.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
    std::fprintf(stderr, "score_server: checkpoint failed: %s\n", sqlite3_errmsg(writer.handle()));
  }
  {
    std::lock_guard lock(mutex_);
    finishing_ = false;
  }
  wake_.notify_one();  // a pass may have come due meanwhile
}

void WalCheckpointer::sync_file() {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db_.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
      !file->pMethods) {
    return;
  }
  if (file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) != SQLITE_OK) {
    std::fprintf(stderr, "score_server: could not sync the database file\n");
  }
}

void WalCheckpointer::run() {
  pthread_setname_np(pthread_self(), "score-checkpoint");
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || (!finishing_ && log_pages_ - copied_pages_ >= limits_.pass_pages); });
    if (stopping_) return;
    copied_pages_ = log_pages_;
    passing_ = true;
    lock.unlock();
    const int rc = sqlite3_wal_checkpoint_v2(db_.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // A pass that does not reach the end of the log leaves the pages it copied unsynced in
    // the file; the pass that does reach it syncs them all, and would take long. Syncing here
    // spreads that over the thread's passes, so the writer's pass syncs little.
    sync_file();
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
      std::fprintf(stderr, "score_server: checkpoint failed: %s\n", sqlite3_errmsg(db_.handle()));
    }
    lock.lock();
    passing_ = false;
    pass_done_.notify_all();
  }
}

}  // namespace score_server
