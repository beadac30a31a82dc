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
  writer_.for_each_row([this](const std::string& game, const std::string& mode,
                              const std::string& device, const PlayerEntry& entry) {
    index_.board(game, mode).put(device, entry);
    ++loaded_;
  });
}

BoardView SqliteStore::submit(const Submission& s, const BoardShape& shape) {
  Board& board = index_.board(s.game, s.mode);
  {
    // Only this thread changes boards, so it reads the row without the board's lock; the
    // index follows the file only once the transaction committed.
    std::lock_guard lock(write_mutex_);
    if (auto row = writer_.record(s, board.find(s.device))) board.put(s.device, *row);
  }
  BoardView view;
  if (!board.view(s.device, shape, view)) throw SqliteError("player has no row on the board");
  return view;
}

}  // namespace score_server
