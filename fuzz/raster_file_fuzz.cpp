// The raster disk cache's reader on any file: it never crashes, never takes more memory than
// the file's own length justifies (a forged size is refused before the pixels are allocated),
// and a file it trusts is exactly a header and the pixels that header names.
#include <SDL.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "backend/render/raster_store.h"
#include "fuzz_support.h"

namespace {
namespace fs = std::filesystem;

std::string gDir;
eng::sdl::RasterStore* gStore = nullptr;

// The largest block SDL is asked for, through SDL's own allocator.
std::atomic<size_t> gLargest{0};
SDL_malloc_func gMalloc;
SDL_calloc_func gCalloc;
SDL_realloc_func gRealloc;
SDL_free_func gFree;
void Note(size_t n) {
  for (size_t was = gLargest; n > was && !gLargest.compare_exchange_weak(was, n);) {}
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gDir = fuzz::MemoryDataDir("raster");
  gStore = new eng::sdl::RasterStore(gDir);
  SDL_GetMemoryFunctions(&gMalloc, &gCalloc, &gRealloc, &gFree);
  SDL_SetMemoryFunctions([](size_t n) { return Note(n), gMalloc(n); },
                         [](size_t c, size_t n) { return Note(c * n), gCalloc(c, n); },
                         [](void* p, size_t n) { return Note(n), gRealloc(p, n); }, gFree);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The key the file's own header names (when it has one), so the reader goes past that check.
  std::string bytes = fuzz::Text(data, size);
  eng::sdl::RasterStore::Key key{1, 16, 16};
  constexpr size_t kHeader = 48;
  if (size >= kHeader) {
    uint32_t box[2];
    std::memcpy(box, bytes.data() + 12, sizeof box);
    std::memcpy(&key.svgHash, bytes.data() + 32, sizeof key.svgHash);
    key.w = static_cast<int>(box[0] % 8192);
    key.h = static_cast<int>(box[1] % 8192);
    std::memcpy(bytes.data() + 12, &key.w, 4);  // the box as the key has it
    std::memcpy(bytes.data() + 16, &key.h, 4);
  }
  const std::string path = gStore->PathOf(key);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  SDL_Surface* out = nullptr;
  std::string why;
  gLargest = 0;
  const auto read = gStore->Load(key, out, &why);
  fuzz::Require(gLargest <= size + (1u << 16), "more memory taken than the file's length justifies");
  if (read == eng::sdl::RasterStore::Read::Hit) {
    fuzz::Require(out && out->w > 0 && out->h > 0, "a trusted file gave no picture");
    fuzz::Require(kHeader + static_cast<size_t>(out->w) * out->h * 4 == size, "a trusted file is not its pixels");
    SDL_FreeSurface(out);
  } else {
    fuzz::Require(out == nullptr, "a refused file gave a picture");
    fuzz::Require(read != eng::sdl::RasterStore::Read::Damaged || !why.empty(), "damage without a reason");
  }
  std::error_code ec;
  fs::remove(path, ec);
  return 0;
}
