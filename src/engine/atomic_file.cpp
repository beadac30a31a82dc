/*
 * Reads and writes whole files, with variants for different needs. ReadRegular refuses special
 * files and oversized content, WriteWhole overwrites in place, and WriteAtomic goes through a
 * temporary file so the target is replaced in one step. RenameFresh and KeepAside move files
 * without choosing a name already seen to exist. Failures come back as an empty result or false,
 * with a reason where an error pointer is offered.
 */
#include "engine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng::files {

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

// Opening truncates the file at once, so a later failure leaves it empty or partly written; use
// WriteAtomic where the old contents must survive.
bool WriteWhole(const std::string& path, const std::string& contents, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return fail(std::strerror(errno));
  size_t done = 0;
  while (done < contents.size()) {
    // A write may accept only part of the data, so each pass continues from the count already
    // written.
    const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string why = n < 0 ? std::strerror(errno) : "nothing written";
      ::close(fd);
      return fail(why);
    }
    done += static_cast<size_t>(n);
  }
  // Some file systems report a delayed write error only at close, so its result counts.
  if (::close(fd) != 0) return fail(std::strerror(errno));
  return true;
}

bool WriteAtomic(const std::string& path, const std::string& contents) {
  // The temporary file sits beside the target because rename works only within one file system.
  // The name is fixed, so two simultaneous writers of the same path would share it.
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Readers see either the old contents or the new, never a mixture. The data was synced first, so
  // that after a crash the new name does not point to unsaved contents.
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself is made durable by syncing the folder.
  const std::string dir = std::filesystem::path(path).parent_path().string();
  // A bare file name has no parent folder, so the current one is synced. Failure here does not
  // change the result, since the new file is already in place.
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool RenameFresh(const std::string& from, const std::string& to) {
  std::error_code ec;
  // An existing target is refused because rename would otherwise replace it.
  if (std::filesystem::exists(to, ec)) return false;
  std::filesystem::rename(from, to, ec);
  return !ec;
}

// Tries numbers upward from 1: if the first two copies exist, the file becomes ".corrupt-3". An
// empty string means the rename failed or all 9999 names were taken.
std::string KeepAside(const std::string& path) {
  for (int n = 1; n < 10000; ++n) {
    const std::string aside = path + ".corrupt-" + std::to_string(n);
    std::error_code ec;
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(path, aside, ec);
    return ec ? std::string() : aside;
  }
  return {};
}

}  // namespace eng::files
