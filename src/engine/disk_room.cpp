/*
 * Orders disk writes so that saves go before caches, and frees space when it runs short. The turn
 * objects block in their constructors and release in their destructors, sharing one mutex,
 * condition and set of flags. Room givers sit in a separate locked registry that AskForRoom runs
 * through. DropOldestFiles does the deleting, measured against the cache floor.
 */
#include "engine/disk_room.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

namespace eng::disk {
namespace {

// At most one of saving and caching is true at a time. savesWaiting holds new cache turns back
// while a save is queued.
struct Turns {
  std::mutex mutex;
  std::condition_variable changed;
  int savesWaiting = 0;
  bool saving = false;
  bool caching = false;
};
Turns& T() {
  static Turns t;
  return t;
}

// The mutex is not recursive, so a giver must not add or remove givers or ask for room itself.
struct Givers {
  std::mutex mutex;  // held while a giver runs, so one being removed is not called after
  std::map<int, RoomGiver> byId;
  int next = 1;
};
Givers& G() {
  static Givers g;
  return g;
}

}  // namespace

SaveTurn::SaveTurn() {
  Turns& t = T();
  std::unique_lock lock(t.mutex);
  ++t.savesWaiting;
  t.changed.wait(lock, [&] { return !t.saving && !t.caching; });
  --t.savesWaiting;
  t.saving = true;
}

SaveTurn::~SaveTurn() {
  Turns& t = T();
  {
    std::lock_guard lock(t.mutex);
    t.saving = false;
  }
  // Saves and caches wait on one condition with different tests. Waking a single waiter could pick
  // a cache that must go on waiting while the save sleeps.
  t.changed.notify_all();
}

CacheTurn::CacheTurn() {
  Turns& t = T();
  std::unique_lock lock(t.mutex);
  t.changed.wait(lock, [&] { return t.savesWaiting == 0 && !t.saving && !t.caching; });
  t.caching = true;
}

CacheTurn::~CacheTurn() {
  Turns& t = T();
  {
    std::lock_guard lock(t.mutex);
    t.caching = false;
  }
  t.changed.notify_all();
}

int AddRoomGiver(RoomGiver giver) {
  Givers& g = G();
  std::lock_guard lock(g.mutex);
  g.byId.emplace(g.next, std::move(giver));
  return g.next++;
}

void RemoveRoomGiver(int id) {
  Givers& g = G();
  std::lock_guard lock(g.mutex);
  g.byId.erase(id);
}

uint64_t AskForRoom(const std::string& folder, uint64_t bytes) {
  Givers& g = G();
  std::lock_guard lock(g.mutex);
  uint64_t freed = 0;
  // Each giver is asked for the full amount, even if an earlier one freed enough.
  for (auto& [id, giver] : g.byId) freed += giver(folder, bytes);
  return freed;
}

std::optional<Space> SpaceAt(const std::string& folder) {
  struct statvfs st {};
  if (::statvfs(folder.empty() ? "." : folder.c_str(), &st) != 0) return std::nullopt;
  return Space{static_cast<uint64_t>(st.f_bavail) * st.f_frsize, static_cast<uint64_t>(st.f_blocks) * st.f_frsize};
}

uint64_t CacheFloor(uint64_t totalBytes) {
  // A 10 GiB disk gives 512 MiB; 1 GiB would give about 51 MiB and is raised to 64 MiB; 250 GiB is
  // cut to 1 GiB.
  return std::clamp(totalBytes / kCacheFloorShare, kCacheFloorBytes, kCacheFloorCapBytes);
}

uint64_t DropOldestFiles(const std::string& folder, uint64_t bytes, const SpaceProbe& probe) {
  namespace fs = std::filesystem;
  struct File {
    fs::path path;
    fs::file_time_type when;
    uintmax_t bytes;
  };
  std::vector<File> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fe;
    if (!it->is_regular_file(fe)) continue;
    File f{it->path(), it->last_write_time(fe), it->file_size(fe)};
    // A file whose time or size cannot be read, perhaps because it has just vanished, is left out.
    if (!fe) files.push_back(std::move(f));
  }
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.when < b.when; });
  uint64_t freed = 0;
  for (const File& f : files) {
    // Measured again before each removal, since other programs also change the free space.
    const std::optional<Space> space = probe ? probe(folder) : SpaceAt(folder);
    if (space && space->free >= CacheFloor(space->total) + bytes) break;
    if (!space && freed >= bytes) break;  // no way to know the free space: the bytes asked for
    std::error_code re;
    // Files that could not be removed, or were already gone, do not count as freed.
    if (fs::remove(f.path, re)) freed += f.bytes;
  }
  return freed;
}

bool SameFilesystem(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  // A folder that cannot be examined counts as being elsewhere.
  if (::stat(a.empty() ? "." : a.c_str(), &sa) != 0 || ::stat(b.empty() ? "." : b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev;
}

}  // namespace eng::disk
