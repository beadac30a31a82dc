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
// Whether two folders lie on one filesystem (a giver frees nothing for a save elsewhere).
bool SameFilesystem(const std::string& a, const std::string& b);

}  // namespace eng::disk
