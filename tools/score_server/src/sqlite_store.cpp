#include "sqlite_store.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace score_server {

FileLock::FileLock(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    throw SqliteError("cannot open database '" + path + "': " + std::strerror(errno));
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    throw SqliteError("database '" + path + "' is in use by another score server" +
                      (err == EWOULDBLOCK ? std::string() : std::string(": ") + std::strerror(err)));
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

SqliteStore::SqliteStore(const std::string& path) : lock_(path), writer_(path) {
  writer_.for_each_row(
      [this](const std::string& game, const std::string& mode, const std::string& device, const PlayerEntry& entry) {
        index_.board(game, mode).put(device, entry);
        ++loaded_;
      });
}

BoardView SqliteStore::submit(const Submission& s, const BoardShape& shape) {
  Board& board = index_.board(s.game, s.mode);
  // Most requests change nothing (a score below the best, the same name): those never wait
  // for the writer.
  if (!board.unchanged_by(s.device, s.score, s.name)) {
    Pending p{&s, &board, false, nullptr};
    record(p);
    if (p.error) std::rethrow_exception(p.error);
  }
  BoardView view;
  if (!board.view(s.device, shape, view)) throw SqliteError("player has no row on the board");
  return view;
}

void SqliteStore::record(Pending& p) {
  std::unique_lock lock(queue_mutex_);
  queue_.push_back(&p);
  // Whoever finds no batch being written writes the queue, its own submission among it, and
  // goes on while more has queued up meanwhile; the others wait for theirs to be done.
  while (!p.done) {
    if (writing_) {
      batch_done_.wait(lock);
      continue;
    }
    writing_ = true;
    std::vector<Pending*> batch;
    batch.swap(queue_);
    lock.unlock();
    write_batch(batch);
    lock.lock();
    for (Pending* q : batch) q->done = true;
    writing_ = false;
    batch_done_.notify_all();
  }
}

void SqliteStore::write_batch(const std::vector<Pending*>& batch) {
  // Rows as this batch leaves them, by board and device: a device may come twice in one batch.
  std::vector<std::pair<Pending*, PlayerEntry>> rows;
  const auto latest = [&](const Pending& p) -> const PlayerEntry* {
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
      if (it->first->board == p.board && it->first->submission->device == p.submission->device) {
        return &it->second;
      }
    }
    return p.board->find(p.submission->device);  // only this thread changes boards
  };
  try {
    writer_.in_batch([&] {
      for (Pending* p : batch) {
        if (auto row = writer_.record(*p->submission, latest(*p))) rows.emplace_back(p, *row);
      }
    });
  } catch (...) {
    for (Pending* p : batch) p->error = std::current_exception();
    return;
  }
  // The index follows the file only once the transaction committed.
  for (const auto& [p, row] : rows) p->board->put(p->submission->device, row);
}

}  // namespace score_server
