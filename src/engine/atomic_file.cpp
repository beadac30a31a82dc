#include "engine/atomic_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/disk_room.h"

namespace eng::files {
namespace {

namespace fs = std::filesystem;

// Flags of every file the game creates for writing: never a wait on a FIFO or a terminal.
constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
// An O_EXCL name that keeps being taken is not chance: something is in the way.
constexpr unsigned kNameAttempts = 16;

std::atomic<TemporaryNamer> gNamer{nullptr};

struct ReadOnly {
  std::mutex mutex;
  fs::path folder;
};
ReadOnly& RO() {
  static ReadOnly r;
  return r;
}

fs::path Normal(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  return (ec ? fs::path(path) : p).lexically_normal();
}

uint64_t Random64() {
  uint64_t v = 0;
  if (::getrandom(&v, sizeof v, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof v))
    v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&v)) ^ static_cast<uint64_t>(::getpid()) << 32;
  return v;
}

// "<file>.<pid>-<count>-<random>.tmp": the pid and count keep this process's writes apart, the
// random part other processes that share the pid (another container on the same folder).
std::string UsualTemporaryName(const std::string& path, unsigned /*attempt*/) {
  static std::atomic<uint64_t> count{0};
  static const uint32_t salt = static_cast<uint32_t>(Random64());
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, ".%d-%llu-%08x.tmp", static_cast<int>(::getpid()),
                static_cast<unsigned long long>(count.fetch_add(1)), salt ^ static_cast<uint32_t>(Random64()));
  return path + suffix;
}

int WriteAllTo(int fd, const std::string& contents) {
  size_t done = 0;
  while (done < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

std::optional<std::string> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

// The limit is inclusive: a file of exactly maxBytes is accepted. The error pointer may be null.
std::optional<std::string> ReadRegular(const std::string& path, size_t maxBytes, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error) *error = why;
    return std::nullopt;
  };
  // Non-blocking open: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fail("cannot open " + path + ": " + std::strerror(errno));
  struct stat st {};
  // The check is made on the open descriptor, not the path, so it describes the very file that
  // will be read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(path + " is not a regular file");
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return fail(path + " is larger than " + std::to_string(maxBytes) + " bytes");
  }
  std::string body;
  char buf[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal can interrupt the call before any data arrives; that is a retry, not a failure.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The reason is copied before close, which may overwrite errno.
      const std::string why = std::strerror(errno);
      ::close(fd);
      return fail("cannot read " + path + ": " + why);
    }
    if (n == 0) break;
    body.append(buf, static_cast<size_t>(n));
    if (body.size() > maxBytes) {  // grew while being read
      ::close(fd);
      return fail(path + " is larger than " + std::to_string(maxBytes) + " bytes");
    }
  }
  ::close(fd);
  return body;
}

bool WriteWhole(const std::string& path, const std::string& contents, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // Opened without waiting (a FIFO with no reader is ENXIO, not a hang); then written with
  // waits, since a reader that is there takes the data.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return fail(std::strerror(errno));
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (const int err = WriteAllTo(fd, contents)) {
    ::close(fd);
    return fail(std::strerror(err));
  }
  if (::close(fd) != 0) return fail(std::strerror(errno));
  return true;
}

int ReplaceFile(const std::string& path, const std::string& contents, bool durable) {
  const TemporaryNamer namer = gNamer.load();
  std::string tmp;
  int fd = -1;
  for (unsigned attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
    tmp = namer ? namer(path, attempt) : UsualTemporaryName(path, attempt);
    fd = ::open(tmp.c_str(), kCreate, 0644);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;
  int err = WriteAllTo(fd, contents);
  if (!err && durable && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  // The folder is not synced after the rename: a power cut may then bring back the old file,
  // which is whole too, and saving stays cheap enough to do after every move.
  if (!err && std::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  if (err) ::unlink(tmp.c_str());
  return err;
}

bool WriteAtomic(const std::string& path, const std::string& contents, std::string* error) {
  if (IsReadOnly(path)) return true;
  disk::SaveTurn turn;
  int err = ReplaceFile(path, contents, true);
  if (err == ENOSPC || err == EDQUOT) {
    // Caches give way to saves: room for this file and the filesystem's own blocks around it.
    const std::string folder = fs::path(path).parent_path().string();
    if (disk::AskForRoom(folder, contents.size()) > 0) err = ReplaceFile(path, contents, true);
  }
  if (err && error) *error = std::strerror(err);
  return err == 0;
}

bool AppendRegular(const std::string& path, const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (IsReadOnly(path)) return true;
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                        0644);
  if (fd < 0) return fail(std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(path + " is not a regular file");
  }
  const int err = WriteAllTo(fd, text);
  if (::close(fd) != 0 && !err) return fail(std::strerror(errno));
  return err ? fail(std::strerror(err)) : true;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool RenameFresh(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) return false;
  fs::rename(from, to, ec);
  return !ec;
}

std::string KeepAside(const std::string& path) {
  for (int n = 1; n < 10000; ++n) {
    const std::string aside = path + ".corrupt-" + std::to_string(n);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(aside, ec))) continue;
    fs::rename(path, aside, ec);
    return ec ? std::string() : aside;
  }
  return {};
}

void SetReadOnlyFolder(const std::string& folder) {
  ReadOnly& r = RO();
  std::lock_guard lock(r.mutex);
  r.folder = folder.empty() ? fs::path() : Normal(folder);
}

bool IsReadOnly(const std::string& path) {
  ReadOnly& r = RO();
  std::lock_guard lock(r.mutex);
  if (r.folder.empty()) return false;
  const fs::path p = Normal(path);
  auto f = r.folder.begin();
  auto i = p.begin();
  for (; f != r.folder.end(); ++f, ++i)
    if (i == p.end() || *i != *f) return false;
  return true;
}

bool IsTemporaryName(const std::string& fileName) {
  constexpr std::string_view kTail = ".tmp";
  return fileName.size() > kTail.size() && fileName.compare(fileName.size() - kTail.size(), kTail.size(), kTail) == 0;
}

int RemoveStaleTemporaries(const std::string& folder) {
  int removed = 0;
  std::error_code ec;
  // Links to folders are not followed: only what lies inside the folder itself is swept.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::file_status st = it->symlink_status(ec);
    if (ec || fs::is_directory(st) || !IsTemporaryName(it->path().filename().string())) continue;
    std::error_code rm;
    if (fs::remove(it->path(), rm)) ++removed;
  }
  return removed;
}

void SetTemporaryNamerForTests(TemporaryNamer namer) { gNamer.store(namer); }

}  // namespace eng::files
