// The raster disk cache gives way to the game's saves: it keeps its writes above a floor of
// free space, drops its oldest files when a save runs short, waits while a save is written,
// and refuses a forged header before it takes memory for the pixels.
#include "backend/render/raster_store.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/disk_room.h"
#include "platform/files.h"
#include "support/bounded_child.h"
#include "support/temp_dir.h"

namespace eng::sdl::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kSide = 256;  // a raster of 256 KB
constexpr uint64_t kMB = 1 << 20;

struct Surface {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  Surface() { SDL_FillRect(s, nullptr, 0xff336699u); }
  ~Surface() { SDL_FreeSurface(s); }
};

uint64_t BytesIn(const fs::path& folder) {
  uint64_t n = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file()) n += e.file_size();
  return n;
}

// A disk of `capacity` bytes that holds the cache folder and `others` bytes of other files.
struct FakeDisk {
  uint64_t capacity = 0;
  std::atomic<uint64_t> others{0};
  RasterStore::SpaceProbe Probe() {
    return [this](const std::string& folder) -> std::optional<RasterStore::Space> {
      const uint64_t used = others + BytesIn(folder);
      return RasterStore::Space{used > capacity ? 0 : capacity - used, capacity};
    };
  }
};

class RasterStoreTest : public ::testing::Test {
 protected:
  std::string Folder() const { return (dir.path() / "cache" / "art").string(); }
  ::test::TempDir dir{"tessera-raster-store"};
  Surface picture;
};

TEST_F(RasterStoreTest, WritesStayAboveTheFloorByDroppingTheOldestFiles) {
  // The floor is 64 MB on this disk (5 % of it would be less); room for a few rasters above it.
  FakeDisk disk;
  disk.capacity = disk::kCacheFloorBytes + 2 * kMB;
  RasterStore store(Folder(), 64 * kMB, disk.Probe());
  for (uint64_t k = 1; k <= 20; ++k) {
    store.Save({k, kSide, kSide}, picture.s);
    store.WaitForWrites();
    const auto space = disk.Probe()(Folder());
    ASSERT_GE(space->free, disk::kCacheFloorBytes) << "after raster " << k;
  }
  EXPECT_TRUE(fs::exists(store.PathOf({20, kSide, kSide}))) << "the newest is kept";
  EXPECT_FALSE(fs::exists(store.PathOf({1, kSide, kSide}))) << "the oldest made room";
  EXPECT_EQ(store.TakeSkippedForSpace(), 0);
}

TEST_F(RasterStoreTest, ADiskOthersFilledGetsNoWritesAndTheCacheEmpties) {
  FakeDisk disk;
  disk.capacity = 1000 * kMB;  // the floor is 5 % of it here: 50 MB is below 64 MB, so 64 MB
  RasterStore store(Folder(), 64 * kMB, disk.Probe());
  for (uint64_t k = 1; k <= 3; ++k) store.Save({k, kSide, kSide}, picture.s);
  store.WaitForWrites();
  ASSERT_EQ(BytesIn(Folder()), 3 * (48 + kSide * kSide * 4u));
  disk.others = disk.capacity - disk::kCacheFloorBytes;  // at the floor, cache files aside
  store.Save({4, kSide, kSide}, picture.s);
  store.WaitForWrites();
  EXPECT_EQ(BytesIn(Folder()), 0u) << "every file given back, and the new one not written";
  EXPECT_EQ(store.TakeSkippedForSpace(), 1);
}

TEST_F(RasterStoreTest, TheFloorIsAShareOfALargeDisk) {
  FakeDisk disk;
  disk.capacity = 4000 * kMB;  // 5 %: 200 MB
  RasterStore store(Folder(), 64 * kMB, disk.Probe());
  disk.others = disk.capacity - 150 * kMB;  // 150 MB free: above 64 MB, below 200 MB
  store.Save({1, kSide, kSide}, picture.s);
  store.WaitForWrites();
  EXPECT_FALSE(fs::exists(store.PathOf({1, kSide, kSide})));
  disk.others = disk.capacity - 250 * kMB;
  store.Save({2, kSide, kSide}, picture.s);
  store.WaitForWrites();
  EXPECT_TRUE(fs::exists(store.PathOf({2, kSide, kSide})));
}

// ... up to a cap: a large disk at 95 % still has gigabytes for the saves, and its cache works.
TEST_F(RasterStoreTest, TheFloorIsCappedOnAVeryLargeDisk) {
  constexpr uint64_t kGB = 1024 * kMB;
  EXPECT_EQ(RasterStore::FloorFor(12 * kMB), disk::kCacheFloorBytes);
  EXPECT_EQ(RasterStore::FloorFor(4000 * kMB), 200 * kMB);
  EXPECT_EQ(RasterStore::FloorFor(252 * kGB), disk::kCacheFloorCapBytes);
  FakeDisk disk;
  disk.capacity = 252 * kGB;
  RasterStore store(Folder(), 64 * kMB, disk.Probe());
  disk.others = disk.capacity - 5 * kGB;  // 98 % full, 5 GB free
  store.Save({1, kSide, kSide}, picture.s);
  store.WaitForWrites();
  EXPECT_TRUE(fs::exists(store.PathOf({1, kSide, kSide})));
}

TEST_F(RasterStoreTest, ASaveShortOfSpaceMakesTheCacheDropItsOldestFiles) {
  FakeDisk disk;
  disk.capacity = 1000 * kMB;
  RasterStore store(Folder(), 64 * kMB, disk.Probe());
  for (uint64_t k = 1; k <= 4; ++k) {
    store.Save({k, kSide, kSide}, picture.s);
    store.WaitForWrites();
    // Distinct times, so "oldest" is well defined.
    fs::last_write_time(store.PathOf({k, kSide, kSide}), fs::file_time_type::clock::now() - std::chrono::hours(10 - k));
  }
  // Others filled the disk to just above the floor; a save then fails for space and asks.
  disk.others = disk.capacity - BytesIn(Folder()) - disk::kCacheFloorBytes - 100 * 1024;
  const uint64_t freed = disk::AskForRoom(dir.str(), 300 * 1024);
  EXPECT_GT(freed, 0u);
  EXPECT_FALSE(fs::exists(store.PathOf({1, kSide, kSide})));
  EXPECT_TRUE(fs::exists(store.PathOf({4, kSide, kSide}))) << "only what the save needs is given";
}

// A save in progress holds the cache's writes off; they follow when it is done.
TEST_F(RasterStoreTest, TheCacheWaitsWhileASaveIsWritten) {
  RasterStore store(Folder());
  {
    disk::SaveTurn save;
    store.Save({7, kSide, kSide}, picture.s);
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(fs::exists(store.PathOf({7, kSide, kSide}))) << "written while a save held the disk";
  }
  store.WaitForWrites();
  EXPECT_TRUE(fs::exists(store.PathOf({7, kSide, kSide})));
}

// The largest block SDL is asked for while a forged file is read.
struct LargestAllocation {
  static inline std::atomic<size_t> largest{0};
  static inline SDL_malloc_func realMalloc = nullptr;
  static inline SDL_calloc_func realCalloc = nullptr;
  static inline SDL_realloc_func realRealloc = nullptr;
  static inline SDL_free_func realFree = nullptr;
  static void Note(size_t n) {
    for (size_t was = largest; n > was && !largest.compare_exchange_weak(was, n);) {}
  }
  LargestAllocation() {
    SDL_GetMemoryFunctions(&realMalloc, &realCalloc, &realRealloc, &realFree);
    // Passed through to the same allocator, so blocks made before and after mix safely.
    SDL_SetMemoryFunctions([](size_t n) { return Note(n), realMalloc(n); },
                           [](size_t c, size_t n) { return Note(c * n), realCalloc(c, n); },
                           [](void* p, size_t n) { return Note(n), realRealloc(p, n); }, realFree);
    largest = 0;
  }
  ~LargestAllocation() { SDL_SetMemoryFunctions(realMalloc, realCalloc, realRealloc, realFree); }
};

TEST_F(RasterStoreTest, AForgedHeaderIsRefusedBeforeThePixelsTakeMemory) {
  RasterStore store(Folder());
  const RasterStore::Key key{42, 90, 90};
  store.Save(key, picture.s);
  store.WaitForWrites();
  std::string good;
  {
    std::ifstream in(store.PathOf(key), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(good.size(), 48u);
  auto forged = [&](uint32_t w, uint32_t h, size_t keep) {
    std::string b = good.substr(0, keep);
    std::memcpy(b.data() + 20, &w, 4);  // the stored size, after magic, version and box
    std::memcpy(b.data() + 24, &h, 4);
    return b;
  };
  const struct {
    const char* what;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"8192 x 8192 claimed, a header's length", forged(8192, 8192, 48), "impossible size"},
      {"the largest side claimed, a header's length", forged(RasterStore::kMaxSide, RasterStore::kMaxSide, 48),
       "length"},
      {"a size that fits, one pixel short", forged(kSide, kSide, good.size() - 4), "length"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(store.PathOf(key), std::ios::binary | std::ios::trunc) << c.bytes;
    SDL_Surface* out = nullptr;
    std::string why;
    size_t largest = 0;
    RasterStore::Read read;
    {
      LargestAllocation watch;
      read = store.Load(key, out, &why);
      largest = LargestAllocation::largest;
    }
    EXPECT_EQ(read, RasterStore::Read::Damaged);
    EXPECT_EQ(out, nullptr);
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_LT(largest, 1u << 20) << "bytes asked for";
  }
}

// A real small filesystem (a tmpfs of 8 MB mounted in a mount namespace of a child process, so
// nothing outlives the test): the cache files a run left filled it to the last byte; a save
// still lands, by the cache's room, and the cache writes nothing more on a disk that small.
TEST_F(RasterStoreTest, OnARealFullDiskTheSaveWinsAndTheCacheStaysOut) {
  const fs::path mountAt = dir.path() / "small";
  fs::create_directories(mountAt);
  enum Code { Ok = 0, NoNamespace = 10, SaveFailed = 11, CacheWrote = 12, NotFull = 13 };
  const test::ChildResult r = test::RunInChild(
      [&]() -> int {
        if (::unshare(CLONE_NEWNS) != 0) return NoNamespace;
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return NoNamespace;
        if (::mount("tessera-test", mountAt.c_str(), "tmpfs", 0, "size=8m") != 0) return NoNamespace;
        const fs::path art = mountAt / "cache" / "art";
        fs::create_directories(art);
        // What an earlier cache left: files up to the last byte.
        const std::string block(256 * 1024, 'r');
        bool full = false;
        for (int i = 0; i < 64 && !full; ++i) {
          std::string why;
          full = !files::WriteWhole((art / (std::to_string(i) + ".argb")).string(), block, &why);
        }
        if (!full) return NotFull;
        RasterStore store(art.string());
        if (!files::WriteAtomic((mountAt / "save.json").string(), std::string(200 * 1024, 's'))) return SaveFailed;
        const uint64_t before = BytesIn(art);
        Surface raster;
        store.Save({9, kSide, kSide}, raster.s);
        store.WaitForWrites();
        return fs::exists(store.PathOf({9, kSide, kSide})) || BytesIn(art) > before ? CacheWrote : Ok;
      },
      30s);
  ASSERT_FALSE(r.timedOut);
  if (r.exitCode == NoNamespace) GTEST_SKIP() << "no mount namespace here (not root)";
  EXPECT_NE(r.exitCode, NotFull) << "the filesystem did not fill";
  EXPECT_NE(r.exitCode, SaveFailed) << "the save failed on the full disk";
  EXPECT_NE(r.exitCode, CacheWrote) << "the cache wrote below its floor";
  EXPECT_EQ(r.exitCode, Ok);
}

}  // namespace
}  // namespace eng::sdl::testing
