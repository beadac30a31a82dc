#pragma once
// Art as textures: assets/art/<image>.svg rasterised by SDL2_image at the pixel size a sprite
// is drawn at. Sizes are rounded up to buckets so a window resize or a scale animation reuses a
// handful of rasterisations instead of making one per frame; textures live in an LRU cache.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "backend/render/texture_cache.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace eng::sdl {

class ArtTextures {
 public:
  explicit ArtTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ArtTextures();
  ArtTextures(const ArtTextures&) = delete;
  ArtTextures& operator=(const ArtTextures&) = delete;

  // A texture of the image at least w × h pixels (up to one bucket larger; the art keeps its
  // own aspect, the caller stretches). nullptr when the art is missing or cannot be read; that
  // is logged once per image.
  SDL_Texture* Get(const std::string& image, float w, float h);

  // The rasterisation size for a drawn size: whole pixels, rounded up to steps of 1/8 of the
  // next power of two (16 px at least), capped at kMaxPixels.
  static int Bucket(float pixels);
  static constexpr int kMaxPixels = 4096;

  // Keeps each raster's pixels (ARGB8888) beside its texture, for a blitter of our own on the
  // software path; Pixels gives them for the texture Get returns for the same size.
  void KeepPixels(bool on) { keepPixels_ = on; }
  const SDL_Surface* Pixels(const std::string& image, float w, float h);

  // Rasterisations done so far (tests and benchmarks watch the cache work).
  int Rasterisations() const { return rasterisations_; }
  const TextureCache& Cache() const { return cache_; }

 private:
  struct Source {
    std::string svg;   // file contents, read once
    float aspect = 0;  // width / height of the art, known after the first rasterisation
  };
  const Source* Load(const std::string& image);
  SDL_Surface* Rasterise(Source& source, int w, int h);
  static std::string Key(const std::string& image, float w, float h);

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Source> sources_;
  std::unordered_set<std::string> failed_;  // missing files, not looked for again
  TextureCache cache_{96u << 20, 1024};
  int rasterisations_ = 0;
  bool keepPixels_ = false;
  std::unordered_map<std::string, SDL_Surface*> pixels_;  // pruned to what the cache still holds
};

}  // namespace eng::sdl
