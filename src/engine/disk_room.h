#pragma once
// Who gets the disk first when it runs short: the game's saves, then any cache.
// - Saves (files::WriteAtomic) take the save turn, one at a time. A cache writer takes the
//   cache turn around each file it writes or removes; it waits while a save runs or waits, and
//   a save waits at most for the one cache file in hand. So the saves of a frame are on the
//   disk before any cache file written after them.
// - A cache registers a room giver. A save that fails for want of space asks the givers to free
//   room (their oldest files first) and tries once more.
// Thread-safe.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace eng::disk {

class SaveTurn {
 public:
  SaveTurn();
  ~SaveTurn();
  SaveTurn(const SaveTurn&) = delete;
  SaveTurn& operator=(const SaveTurn&) = delete;
};

class CacheTurn {
 public:
  CacheTurn();
  ~CacheTurn();
  CacheTurn(const CacheTurn&) = delete;
  CacheTurn& operator=(const CacheTurn&) = delete;
};

// Frees room for a write of `bytes` in `folder`'s filesystem; returns the bytes it freed.
// Called under the save turn, so no cache turn is held while it runs.
using RoomGiver = std::function<uint64_t(const std::string& folder, uint64_t bytes)>;
int AddRoomGiver(RoomGiver giver);  // returns an id for RemoveRoomGiver
void RemoveRoomGiver(int id);       // waits for a call of that giver in progress
uint64_t AskForRoom(const std::string& folder, uint64_t bytes);

struct Space {
  uint64_t free = 0;   // bytes an unprivileged writer may still use
  uint64_t total = 0;  // the filesystem's size
};
std::optional<Space> SpaceAt(const std::string& folder);
using SpaceProbe = std::function<std::optional<Space>(const std::string& folder)>;

// A cache writes nothing while the free space is below this floor: 64 MB, or 5 % of the
// filesystem where that is more (at most kCacheFloorCapBytes). A save of the game is a few
// kilobytes; the floor leaves room for every save and for other programs.
inline constexpr uint64_t kCacheFloorBytes = 64ull << 20;
inline constexpr uint64_t kCacheFloorShare = 20;  // 1/20
// ... but never more than this: 5 % of a large disk (12 GB of 250) is far more room than any
// save needs, and a disk that full would otherwise never cache a picture again.
inline constexpr uint64_t kCacheFloorCapBytes = 1ull << 30;
uint64_t CacheFloor(uint64_t totalBytes);
// Removes the regular files under `folder` (its subfolders too), the ones written longest ago
// first, until its filesystem has `bytes` free above the cache floor or none are left; returns
// the bytes removed. Only with the disk in hand (a cache turn, or a save's). `probe` null: the
// real free space.
uint64_t DropOldestFiles(const std::string& folder, uint64_t bytes, const SpaceProbe& probe = nullptr);
// Whether two folders lie on one filesystem (a giver frees nothing for a save elsewhere).
bool SameFilesystem(const std::string& a, const std::string& b);

}  // namespace eng::disk
