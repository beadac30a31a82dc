#include "backend/render/raster_store.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/disk_room.h"

namespace eng::sdl {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'T', 'E', 'S', 'R', 'A', 'S', 'T', '\n'};

// The file's header, little-endian, 48 bytes.
struct Header {
  char magic[8];
  uint32_t version;
  uint32_t boxW, boxH;  // the size asked for
  uint32_t w, h;        // the pixels stored (w × h ARGB8888, rows packed)
  uint32_t reserved;
  uint64_t svgHash;
  uint64_t checksum;  // of the pixel bytes
};
// The struct is read and written as raw bytes, so its layout is the file format: 8 + 6 × 4 + 2 × 8
// = 48, with no padding. A change here needs a new kVersion.
static_assert(sizeof(Header) == 48);

// A checksum of the pixels, fast enough that checking a full-screen picture costs well under a
// millisecond: four 64-bit lanes of multiply-rotate, folded at the end.
uint64_t PixelChecksum(const unsigned char* p, size_t n) {
  constexpr uint64_t k1 = 0x9E3779B185EBCA87ull, k2 = 0xC2B2AE3D27D4EB4Full;
  uint64_t lane[4] = {k1, k2, k1 ^ k2, k2 - k1};
  size_t i = 0;
  // Whole 32-byte blocks go through the lanes and the rest byte by byte below: a 10 × 1 raster has
  // 40 bytes, one block and 8 single bytes.
  for (; i + 32 <= n; i += 32) {
    for (int l = 0; l < 4; ++l) {
      uint64_t v;
      std::memcpy(&v, p + i + 8 * l, 8);
      lane[l] = ((lane[l] ^ v) * k1);
      lane[l] = (lane[l] << 31) | (lane[l] >> 33);
    }
  }
  // The length seeds the fold, so it counts as well as the content.
  uint64_t h = n * k2;
  for (uint64_t l : lane) h = ((h ^ l) * k1) + k2;
  for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
  return h ^ (h >> 29);
}

}  // namespace

uint64_t RasterStore::Hash(std::string_view bytes) {
  uint64_t h = 0xCBF29CE484222325ull;
  // Unsigned, so that bytes from 0x80 up are not sign-extended into the high bits.
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001B3ull;
  return h;
}

RasterStore::RasterStore(std::string folder, uint64_t maxBytes, SpaceProbe probe)
    : folder_(std::move(folder)), maxBytes_(maxBytes), probe_(std::move(probe)) {
  // A save short of space is called under the save turn: the disk is the save's, and ours
  // to clear.
  roomGiver_ = disk::AddRoomGiver([this](const std::string& saveFolder, uint64_t bytes) -> uint64_t {
    std::error_code ec;
    if (!fs::is_directory(folder_, ec) || !disk::SameFilesystem(saveFolder, folder_)) return 0;
    return disk::DropOldestFiles(folder_, bytes, probe_);
  });
}

RasterStore::~RasterStore() {
  disk::RemoveRoomGiver(roomGiver_);
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::optional<RasterStore::Space> RasterStore::SpaceNow() const {
  if (probe_) return probe_(folder_);
  const auto s = disk::SpaceAt(folder_);
  if (!s) return std::nullopt;
  return Space{s->free, s->total};
}

int RasterStore::TakeSkippedForSpace() { return skippedForSpace_.exchange(0); }

std::string RasterStore::PathOf(const Key& key) const {
  // Hash 0xab at 64 × 32 gives "00000000000000ab-64x32.argb".
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d.argb", static_cast<unsigned long long>(key.svgHash), key.w, key.h);
  return (fs::path(folder_) / name).string();
}

RasterStore::Read RasterStore::Load(const Key& key, SDL_Surface*& out, std::string* why) const {
  out = nullptr;
  auto damaged = [&](const char* what) {
    if (why) *why = what;
    return Read::Damaged;
  };
  const std::string path = PathOf(key);
  // Opened without waiting and without following a link: a FIFO put here would block the
  // reader for ever, a folder cannot be read, and neither is a raster.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == ENOENT ? Read::Missing : damaged("cannot be opened");
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return damaged("not a regular file");
  }
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    ::close(fd);
    return Read::Missing;
  }
  Header h{};
  const bool whole = std::fread(&h, sizeof h, 1, f) == 1;
  SDL_Surface* s = nullptr;
  const char* fault = nullptr;
  if (!whole) fault = "shorter than its header";
  else if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) fault = "not a raster file";
  else if (h.version != kVersion) fault = "another format version";
  else if (h.svgHash != key.svgHash || h.boxW != static_cast<uint32_t>(key.w) || h.boxH != static_cast<uint32_t>(key.h))
    fault = "made for another picture or size";
  else if (h.w == 0 || h.h == 0 || h.w > kMaxSide || h.h > kMaxSide) fault = "impossible size";
  // Before any memory is taken for the pixels: the header's size must be the file's.
  else if (static_cast<uint64_t>(st.st_size) != sizeof(Header) + uint64_t{h.w} * h.h * 4)
    fault = "its length does not match its size";
  if (!fault) {
    s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.w), static_cast<int>(h.h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) fault = "no memory for it";
  }
  if (!fault) {
    const size_t row = static_cast<size_t>(h.w) * 4;
    auto* pixels = static_cast<unsigned char*>(s->pixels);
    bool complete = true;
    if (static_cast<size_t>(s->pitch) == row) {
      complete = std::fread(pixels, row * h.h, 1, f) == 1;
    } else {
      for (uint32_t y = 0; y < h.h && complete; ++y) complete = std::fread(pixels + y * s->pitch, row, 1, f) == 1;
    }
    char extra;
    if (!complete) fault = "truncated";
    else if (std::fread(&extra, 1, 1, f) != 0) fault = "longer than its pixels";
    else {
      uint64_t sum;
      if (static_cast<size_t>(s->pitch) == row) {
        sum = PixelChecksum(pixels, row * h.h);
      } else {
        std::vector<unsigned char> packed(row * h.h);
        for (uint32_t y = 0; y < h.h; ++y) std::memcpy(packed.data() + y * row, pixels + y * s->pitch, row);
        sum = PixelChecksum(packed.data(), packed.size());
      }
      if (sum != h.checksum) fault = "pixels do not match their checksum";
    }
  }
  std::fclose(f);
  if (fault) {
    if (s) SDL_FreeSurface(s);
    return damaged(fault);
  }
  out = s;
  return Read::Hit;
}

void RasterStore::Save(const Key& key, const SDL_Surface* argb) {
  // Anything else is dropped without a word, as the header has no field for a pixel format.
  if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888 || argb->w <= 0 || argb->h <= 0) return;
  const size_t row = static_cast<size_t>(argb->w) * 4;
  Job job;
  job.path = PathOf(key);
  job.bytes.resize(sizeof(Header) + row * static_cast<size_t>(argb->h));
  auto* pixels = reinterpret_cast<unsigned char*>(job.bytes.data()) + sizeof(Header);
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(pixels + y * row, static_cast<const unsigned char*>(argb->pixels) + y * argb->pitch, row);
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.version = kVersion;
  h.boxW = static_cast<uint32_t>(key.w);
  h.boxH = static_cast<uint32_t>(key.h);
  h.w = static_cast<uint32_t>(argb->w);
  h.h = static_cast<uint32_t>(argb->h);
  h.svgHash = key.svgHash;
  h.checksum = PixelChecksum(pixels, row * static_cast<size_t>(argb->h));
  std::memcpy(job.bytes.data(), &h, sizeof h);
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // Started under the lock, so two threads saving at once cannot both start a writer.
    if (!thread_.joinable()) thread_ = std::thread([this] { Writer(); });
  }
  wake_.notify_one();
}

void RasterStore::WaitForWrites() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: the writer takes a job off before writing it.
  idle_.wait(lock, [this] { return jobs_.empty() && !writing_; });
}

void RasterStore::Writer() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, nothing left
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    writing_ = true;
    const bool last = jobs_.empty();
    lock.unlock();
    {
      // One file at a time, and never while a save runs or waits.
      disk::CacheTurn turn;
      Write(job);
      if (last) Prune();
    }
    lock.lock();
    writing_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

void RasterStore::Write(const Job& job) {
  if (files::IsReadOnly(job.path)) return;  // another copy of the game holds the folder
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const uint64_t bytes = job.bytes.size();
  if (auto space = SpaceNow(); space && space->free < FloorFor(space->total) + bytes) {
    disk::DropOldestFiles(folder_, bytes, probe_);
    space = SpaceNow();
    if (space && space->free < FloorFor(space->total) + bytes) {
      ++skippedForSpace_;
      return;
    }
  }
  // A cache: no flush to the disk. A crash may leave a torn file, which its checksum catches.
  files::ReplaceFile(job.path, job.bytes, false);
}

namespace {
struct CacheFile {
  fs::path path;
  fs::file_time_type when;
  uintmax_t bytes;
};
// The folder's files, the ones written longest ago first.
std::vector<CacheFile> OldestFirst(const std::string& folder, uintmax_t* total) {
  std::error_code ec;
  std::vector<CacheFile> files;
  *total = 0;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fe;
    if (!it->is_regular_file(fe)) continue;
    CacheFile f{it->path(), it->last_write_time(fe), it->file_size(fe)};
    if (fe) continue;
    *total += f.bytes;
    files.push_back(std::move(f));
  }
  std::sort(files.begin(), files.end(), [](const CacheFile& a, const CacheFile& b) { return a.when < b.when; });
  return files;
}
}  // namespace

// Over the budget, the files written longest ago go first.
void RasterStore::Prune() {
  uintmax_t total = 0;
  const std::vector<CacheFile> files = OldestFirst(folder_, &total);
  std::error_code ec;
  for (const CacheFile& f : files) {
    if (total <= maxBytes_) break;
    if (fs::remove(f.path, ec)) total -= f.bytes;
  }
}

}  // namespace eng::sdl
