/*
 * Loads a PNG into one fixed 32-bit layout, so that pixel reads and colour counts need not care
 * how the file stored its colours. A failed load or conversion leaves no surface, which Ok
 * reports.
 */
#pragma once
// Reads back PNGs the backend wrote: size, single pixels and how many colours they hold.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

namespace eng::sdl::testing {

struct Rgba {
  int r, g, b, a;
};

// Owns its surface; a copy would free it twice, hence the deleted copy operations.
class PngProbe {
 public:
  explicit PngProbe(const std::string& path) {
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~PngProbe() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  PngProbe(const PngProbe&) = delete;
  PngProbe& operator=(const PngProbe&) = delete;

  bool Ok() const { return surface_ != nullptr; }
  int Width() const { return surface_ ? surface_->w : 0; }
  int Height() const { return surface_ ? surface_->h : 0; }
  // Needs Ok() and a point inside the image. Rows are stepped by pitch, in bytes, because a row
  // may be padded beyond width * 4.
  Rgba At(int x, int y) const {
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // Distinct colours, counted up to `cap`.
  size_t Colours(size_t cap = 1000) const {
    // Alpha is part of the value, so equal colours of different opacity count separately.
    std::set<uint32_t> seen;
    for (int y = 0; y < Height() && seen.size() < cap; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                          y * surface_->pitch);
      for (int x = 0; x < Width() && seen.size() < cap; ++x) seen.insert(row[x]);
    }
    return seen.size();
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

inline std::string TempPng(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / "tessera_sdl_tests";
  std::filesystem::create_directories(dir);
  auto path = dir / (name + ".png");
  // Drops any earlier run's file, so a write that fails cannot pass on an old picture.
  std::filesystem::remove(path);
  return path.string();
}

}  // namespace eng::sdl::testing
