#pragma once
// Rasterised art kept on disk between launches, in "<cache folder>/art": one file per picture
// and raster size, named by a hash of the SVG's bytes and the size asked for, so a changed
// picture is never served from an old file. Each file carries a header (magic, format version,
// the SVG hash, both sizes) and a checksum of its pixels; one that does not match in every
// point is treated as absent (the caller rasterises again and the file is rewritten). A header
// is checked against the file's length and the largest raster the art cache makes before any
// pixel memory is taken.
// Reads run on the caller's thread (safe from several threads at once); writes are queued to a
// thread of the store's own and go through the game's crash-safe writer (a temporary of their
// own, renamed over the file). The folder is kept under a byte budget, oldest files first out.
//
// The cache gives way to the saves (engine/disk_room.h): it writes a file only in its turn,
// never while a save runs or waits; it writes nothing while the disk's free space is below
// its floor (disk::CacheFloor: 64 MB, or 5 % of the filesystem where that is more), dropping
// its oldest files to get back above it; and a save that fails for want of space makes it
// drop its oldest files too. A data folder another copy of the game holds gets no writes.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/disk_room.h"

struct SDL_Surface;

namespace eng::sdl {

class RasterStore {
 public:
  // The free space of the folder's filesystem (engine's disk::SpaceAt unless a test says).
  using Space = disk::Space;
  using SpaceProbe = disk::SpaceProbe;

  explicit RasterStore(std::string folder, uint64_t maxBytes = 64ull << 20, SpaceProbe probe = nullptr);
  ~RasterStore();  // waits for the queued writes
  RasterStore(const RasterStore&) = delete;
  RasterStore& operator=(const RasterStore&) = delete;

  struct Key {
    uint64_t svgHash = 0;
    int w = 0, h = 0;  // the box the picture was rasterised for
  };
  std::string PathOf(const Key& key) const;

  enum class Read { Hit, Missing, Damaged };
  // An ARGB8888 surface (the caller frees it) on a hit; on Damaged, why says what is wrong.
  Read Load(const Key& key, SDL_Surface*& out, std::string* why) const;
  // Queues the pixels of an ARGB8888 surface (copied now) for writing.
  void Save(const Key& key, const SDL_Surface* argb);
  void WaitForWrites();  // tests

  // The free space below which nothing is written (disk::CacheFloor).
  static uint64_t FloorFor(uint64_t totalBytes) { return disk::CacheFloor(totalBytes); }
  // Writes skipped since the last call because the disk was short of space (main thread: the
  // art cache logs it once).
  int TakeSkippedForSpace();

  // The largest side of a raster the art cache makes (ArtTextures::kMaxPixels).
  static constexpr uint32_t kMaxSide = 4096;
  static constexpr uint32_t kVersion = 1;
  static uint64_t Hash(std::string_view bytes);  // FNV-1a, 64 bits

 private:
  struct Job {
    std::string path;
    std::string bytes;  // the whole file
  };
  void Writer();
  void Write(const Job& job);
  void Prune();
  std::optional<Space> SpaceNow() const;

  std::string folder_;
  uint64_t maxBytes_;
  SpaceProbe probe_;
  int roomGiver_ = 0;
  std::atomic<int> skippedForSpace_{0};
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  bool writing_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace eng::sdl
