#include "backend/render/art_textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/log.h"
#include "platform/resources.h"

namespace eng::sdl {
namespace {

// Said once per process, however many renderers (window, screenshots) look for the art.
void WarnOnce(const std::string& image, const std::string& line) {
  static std::mutex mutex;
  static std::unordered_set<std::string> said;
  std::lock_guard lock(mutex);
  if (said.insert(image).second) log::Warning(line);
}

}  // namespace

int ArtTextures::Bucket(float pixels) {
  int need = std::clamp(static_cast<int>(std::ceil(pixels - 0.01f)), 1, kMaxPixels);
  int pow2 = 16;
  while (pow2 < need) pow2 *= 2;
  int step = std::max(16, pow2 / 8);
  return std::min(kMaxPixels, (need + step - 1) / step * step);
}

const ArtTextures::Source* ArtTextures::Load(const std::string& image) {
  if (auto it = sources_.find(image); it != sources_.end()) return &it->second;
  if (failed_.count(image)) return nullptr;
  std::string path = resources::ArtPath(image);
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) {
    failed_.insert(image);
    WarnOnce(image, "missing art: " + image);
    return nullptr;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return &sources_.emplace(image, Source{bytes.str(), 0}).first->second;
}

// nanosvg scales uniformly: given both sides it fits the art inside them. We want the art to
// cover the box instead (the sprite may stretch it), so once the art's aspect is known only the
// side that needs the larger scale is passed.
SDL_Surface* ArtTextures::Rasterise(Source& source, int w, int h) {
  auto load = [&](int rw, int rh) {
    SDL_RWops* rw_ops = SDL_RWFromConstMem(source.svg.data(), static_cast<int>(source.svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw_ops, rw, rh);
    SDL_RWclose(rw_ops);
    return s;
  };
  if (source.aspect <= 0) {
    SDL_Surface* first = load(w, h);
    if (!first || first->w <= 0 || first->h <= 0) return first;
    source.aspect = static_cast<float>(first->w) / static_cast<float>(first->h);
    if (first->w >= w * 0.95f && first->h >= h * 0.95f) return first;
    SDL_FreeSurface(first);
  }
  bool wider = static_cast<float>(w) / static_cast<float>(h) > source.aspect;
  return wider ? load(w, 0) : load(0, h);
}

ArtTextures::~ArtTextures() {
  for (auto& [key, surface] : pixels_) SDL_FreeSurface(surface);
}

std::string ArtTextures::Key(const std::string& image, float w, float h) {
  return image + '|' + std::to_string(Bucket(w)) + 'x' + std::to_string(Bucket(h));
}

const SDL_Surface* ArtTextures::Pixels(const std::string& image, float w, float h) {
  if (!Get(image, w, h)) return nullptr;
  auto it = pixels_.find(Key(image, w, h));
  return it == pixels_.end() ? nullptr : it->second;
}

SDL_Texture* ArtTextures::Get(const std::string& image, float w, float h) {
  if (image.empty() || !(w > 0) || !(h > 0)) return nullptr;
  int bw = Bucket(w), bh = Bucket(h);
  std::string key = Key(image, w, h);
  if (SDL_Texture* hit = cache_.Find(key)) return hit;
  if (cache_.Contains(key)) return nullptr;  // a failure remembered
  auto it = sources_.find(image);
  if (it == sources_.end()) {
    if (!Load(image)) return nullptr;
    it = sources_.find(image);
  }
  ++rasterisations_;
  SDL_Surface* surface = Rasterise(it->second, bw, bh);
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  size_t bytes = surface ? static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4 : 0;
  if (surface && texture && keepPixels_) {
    if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
      if (auto old = pixels_.find(key); old != pixels_.end()) SDL_FreeSurface(old->second);
      pixels_[key] = argb;
      bytes *= 2;
    }
  }
  if (surface) SDL_FreeSurface(surface);
  if (!texture) {
    WarnOnce(image, "cannot draw art " + image + ": " + SDL_GetError());
    cache_.Insert(key, nullptr, 0);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  cache_.Insert(key, texture, bytes);
  if (pixels_.size() > cache_.Size() + 32) {  // drop the pixels of rasters the cache let go
    for (auto p = pixels_.begin(); p != pixels_.end();) {
      if (cache_.Contains(p->first)) {
        ++p;
      } else {
        SDL_FreeSurface(p->second);
        p = pixels_.erase(p);
      }
    }
  }
  return texture;
}

}  // namespace eng::sdl
