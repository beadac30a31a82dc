#include "sqlite_store.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <future>
#include <map>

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

SqliteStore::SqliteStore(const std::string& path, LogLimits limits) : lock_(path), writer_(path, limits) {
  writer_.for_each_row(
      [this](const std::string& game, const std::string& mode, const std::string& device, const PlayerEntry& entry) {
        index_.board(game, mode).put(device, entry);
        ++loaded_;
      });
  writer_thread_ = std::thread([this] { write_loop(); });
}

SqliteStore::~SqliteStore() {
  {
    std::lock_guard lock(queue_mutex_);
    stopping_ = true;
  }
  queue_ready_.notify_one();
  writer_thread_.join();
}

bool SqliteStore::answer_now(const Submission& s, const BoardShape& shape, BoardView& out) {
  // Most requests change nothing (a score below the best, the same name): those never wait
  // for the writer.
  Board& board = index_.board(s.game, s.mode);
  // A proof always goes to the writer: its seed is spent there.
  return !s.proof && board.unchanged_by(s.device, s.score, s.name) && board.view(s.device, shape, out);
}

BoardView SqliteStore::submit(const Submission& s, const BoardShape& shape) {
  BoardView view;
  if (answer_now(s, shape, view)) return view;
  std::promise<Outcome> outcome;
  submit_async(s, shape, [&outcome](Outcome o) { outcome.set_value(std::move(o)); });
  return view_or_throw(outcome.get_future().get());
}

void SqliteStore::submit_async(Submission s, BoardShape shape, Completion done) {
  Board* board = &index_.board(s.game, s.mode);
  bool wake = false;
  {
    std::lock_guard lock(queue_mutex_);
    // The writer only sleeps on an empty queue; while it writes, it finds the new ones when
    // it comes back, so they need no wake-up of their own.
    wake = queue_.empty();
    queue_.push_back({std::move(s), shape, board, std::move(done)});
  }
  if (wake) queue_ready_.notify_one();
}

void SqliteStore::write_loop() {
  pthread_setname_np(pthread_self(), "score-writer");
  std::vector<Pending> batch;
  std::unique_lock lock(queue_mutex_);
  for (;;) {
    queue_ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and everything was written
    batch.swap(queue_);
    lock.unlock();
    write_batch(batch);
    batch.clear();
    writer_.between_batches();
    lock.lock();
  }
}

void SqliteStore::write_batch(std::vector<Pending>& batch) {
  // Rows as this batch leaves them, by board and device: a device may come twice in one batch.
  std::map<std::pair<Board*, std::string_view>, PlayerEntry> rows;
  const auto latest = [&](const Pending& p) -> const PlayerEntry* {
    const auto it = rows.find({p.board, p.submission.device});
    return it != rows.end() ? &it->second : p.board->find(p.submission.device);  // only this thread changes boards
  };
  std::vector<bool> spent(batch.size(), false);  // proofs whose seed was spent before
  try {
    writer_.in_batch([&] {
      for (std::size_t i = 0; i < batch.size(); ++i) {
        const Pending& p = batch[i];
        if (p.submission.proof && !writer_.use_seed(*p.submission.proof)) {
          spent[i] = true;
          continue;
        }
        if (auto row = writer_.record(p.submission, latest(p))) {
          rows.insert_or_assign({p.board, p.submission.device}, std::move(*row));
        }
      }
    });
  } catch (...) {
    const auto error = std::current_exception();
    for (Pending& p : batch) p.done(error);
    return;
  }
  // The index follows the file only once the transaction committed; then every answer is
  // read from the board as it now stands.
  std::map<Board*, std::vector<std::pair<std::string_view, PlayerEntry>>> by_board;
  for (auto& [key, row] : rows) by_board[key.first].emplace_back(key.second, std::move(row));
  for (const auto& [board, changed] : by_board) board->put(changed);
  // Each answer is read where it is taken (on the request's event loop): the one writer
  // thread only writes. The boards live as long as the store, which outlives every call.
  for (std::size_t i = 0; i < batch.size(); ++i) {
    Pending& p = batch[i];
    if (spent[i]) {
      p.done(std::make_exception_ptr(SeedUsed()));
      continue;
    }
    p.done(ViewToRead{std::shared_ptr<const Board>(std::shared_ptr<const Board>(), p.board),
                      std::move(p.submission.device), p.shape});
  }
}

}  // namespace score_server
