/*
 * Guards a data folder with a non-blocking exclusive flock on one file inside it. Take opens the
 * file, tries the lock and, on success, writes its process id there and keeps the descriptor,
 * which holds the lock until Release closes it. The stored id only names the holder in another
 * copy's message; the lock alone decides who may save.
 */
#include "engine/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/files.h"

namespace eng {
namespace {

// Never follows a link or waits on a FIFO put at the lock's name.
int OpenLockFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return -errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -EINVAL;
  }
  return fd;
}

// Gives "1234" for a file holding "1234" and a newline, and an empty string when the file is
// empty, unreadable or holds anything but digits; the message then leaves the process out.
std::string HolderOf(int fd) {
  char buf[32] = {};
  const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  std::string pid(buf, n > 0 ? static_cast<size_t>(n) : 0);
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  return pid.find_first_not_of("0123456789") == std::string::npos ? pid : std::string();
}

}  // namespace

InstanceLock::Result InstanceLock::Take(const std::string& folder, std::string* why) {
  Release();
  const std::string path = (std::filesystem::path(folder) / kFileName).string();
  int fd = OpenLockFile(path);
  if (fd == -EINVAL || fd == -ELOOP || fd == -EISDIR) {
    // Not a plain file (a FIFO, a folder, a link): kept aside like any damaged file, once.
    files::KeepAside(path);
    fd = OpenLockFile(path);
  }
  if (fd < 0) {
    if (why)
      *why = "Data folder '" + folder + "' cannot be locked (" + std::strerror(-fd) + "); saving without the lock";
    return Result::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, since HolderOf and close may overwrite errno.
    const int err = errno;
    const std::string holder = HolderOf(fd);
    ::close(fd);
    if (err != EWOULDBLOCK) {
      if (why)
        *why = "Data folder '" + folder + "' cannot be locked (" + std::strerror(err) + "); saving without the lock";
      return Result::Failed;
    }
    if (why)
      *why = "Data folder '" + folder + "' is in use by another copy of the game" +
             (holder.empty() ? std::string() : " (process " + holder + ")") +
             "; this one runs read-only and saves nothing";
    return Result::TakenByAnother;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Emptied first, so that no digits of a longer earlier id remain. A failed write is ignored
  // because the lock is held either way.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  fd_ = fd;
  return Result::Held;
}

void InstanceLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace eng
