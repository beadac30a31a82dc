#pragma once
// One copy of the game per data folder: the first holds an exclusive lock (flock) on
// "instance.lock" in the folder for as long as it runs, with its process id written in it. A
// copy that finds the lock taken is told so at start and runs read-only: it reads the saved
// state and writes nothing to the folder, so the two never overwrite each other's saves.
#include <string>

namespace eng {

class InstanceLock {
 public:
  static constexpr const char* kFileName = "instance.lock";

  InstanceLock() = default;
  ~InstanceLock() { Release(); }
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Failed: the lock cannot be made at all (no such folder, no right to write there); the copy
  // goes on writable, as it would have without the lock.
  enum class Result { Held, TakenByAnother, Failed };
  // Tries to take the folder's lock. On TakenByAnother or Failed, why is the line to log.
  Result Take(const std::string& folder, std::string* why);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace eng
