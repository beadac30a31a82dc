#pragma once
// Rasterised art kept on disk between launches, in "<cache folder>/art": one file per picture
// and raster size, named by a hash of the SVG's bytes and the size asked for, so a changed
// picture is never served from an old file. Each file carries a header (magic, format version,
// the SVG hash, both sizes) and a checksum of its pixels; one that does not match in every
// point is treated as absent (the caller rasterises again and the file is rewritten).
// Reads run on the caller's thread (safe from several threads at once); writes are queued to a
// thread of the store's own, each to "<file>.<pid>.tmp" then renamed over the file, so a crash leaves
// no half-written file under the real name. The folder is kept under a byte budget, oldest
// files first out.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

struct SDL_Surface;

namespace eng::sdl {

class RasterStore {
 public:
  explicit RasterStore(std::string folder, uint64_t maxBytes = 64ull << 20);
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

  static constexpr uint32_t kVersion = 1;
  static uint64_t Hash(std::string_view bytes);  // FNV-1a, 64 bits

 private:
  struct Job {
    std::string path;
    std::string bytes;  // the whole file
  };
  void Writer();
  void Prune();

  std::string folder_;
  uint64_t maxBytes_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  bool writing_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace eng::sdl
