#include "backend/render/art_textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "backend/render/raster_store.h"
#include "backend/render/svg_size.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace eng::sdl {
namespace {

// Said once per process and subject, however many renderers (window, screenshots) look.
void WarnOnce(const std::string& subject, const std::string& line) {
  static std::mutex mutex;
  static std::unordered_set<std::string> said;
  std::lock_guard lock(mutex);
  if (said.insert(subject).second) log::Warning(line);
}

std::string KeyOf(const std::string& image, int w, int h) {
  return image + '|' + std::to_string(w) + 'x' + std::to_string(h);
}

// Never more worker threads than this, however many pictures a frame is missing.
constexpr unsigned kMaxWorkers = 8;

}  // namespace

int ArtTextures::Bucket(float pixels) {
  int need = std::clamp(static_cast<int>(std::ceil(pixels - 0.01f)), 1, kMaxPixels);
  int pow2 = 16;
  while (pow2 < need) pow2 *= 2;
  int step = std::max(16, pow2 / 8);
  return std::min(kMaxPixels, (need + step - 1) / step * step);
}

int ArtTextures::Exact(float pixels) { return std::clamp(static_cast<int>(std::ceil(pixels - 0.05f)), 1, kMaxPixels); }

ArtTextures::ArtTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

ArtTextures::~ArtTextures() {
  for (auto& [key, surface] : pixels_) SDL_FreeSurface(surface);
}

void ArtTextures::UseDiskCache(const std::string& folder) {
  disk_ = folder.empty() ? nullptr : std::make_unique<RasterStore>(folder);
}

ArtTextures::Source* ArtTextures::Load(const std::string& image) {
  if (auto it = sources_.find(image); it != sources_.end()) return &it->second;
  if (image.empty() || failed_.count(image)) return nullptr;
  std::string path = resources::ArtPath(image);
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) {
    failed_.insert(image);
    WarnOnce(image, "missing art: " + image);
    return nullptr;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  Source source;
  source.svg = bytes.str();
  source.hash = RasterStore::Hash(source.svg);
  const SvgSize size = ReadSvgSize(source.svg);
  source.artW = size.w;
  source.artH = size.h;
  return &sources_.emplace(image, std::move(source)).first->second;
}

ArtTextures::Plan ArtTextures::Choose(Source& source, const Want& want) {
  const std::string& image = *want.image;
  auto plan = [&](int w, int h) { return Plan{KeyOf(image, w, h), w, h}; };
  // An animation's size: its largest, halved while the sprite is at most half of it. A size
  // far beyond what the animation said (a parent scaled by something else) is not trusted.
  if (want.hintW > 0 && want.hintH > 0 && want.w <= want.hintW * 2 && want.h <= want.hintH * 2) {
    float w = want.hintW, h = want.hintH;
    while (w * 0.5f >= want.w && h * 0.5f >= want.h && w * 0.5f >= 1 && h * 0.5f >= 1) w *= 0.5f, h *= 0.5f;
    return plan(Exact(w), Exact(h));
  }
  Plan exact = plan(Exact(want.w), Exact(want.h));
  if (source.decidedAt != frame_) {
    source.decidedAt = frame_;
    source.changing = frame_ > source.lastMade && frame_ - source.lastMade <= kChangingFrames;
  }
  if (!source.changing || cache_.Contains(exact.key)) return exact;
  return plan(Bucket(want.w), Bucket(want.h));
}

// nanosvg scales uniformly: given both sides it fits the art inside them. We want the art to
// cover the box instead (the sprite may stretch it), so only the side that needs the larger
// scale is passed. Art of unknown size is fitted; the first raster tells its aspect.
ArtTextures::Made ArtTextures::Make(const Source& source, const Plan& plan) const {
  Made made;
  const RasterStore::Key key{source.hash, plan.w, plan.h};
  if (disk_) {
    switch (disk_->Load(key, made.argb, &made.damage)) {
      case RasterStore::Read::Hit: made.fromDisk = true; return made;
      case RasterStore::Read::Damaged: made.damage = disk_->PathOf(key) + " (" + made.damage + ")"; break;
      case RasterStore::Read::Missing: break;
    }
  }
  int w = plan.w, h = plan.h;
  if (source.artW > 0 && source.artH > 0) {
    const bool wider = static_cast<float>(plan.w) * source.artH > static_cast<float>(plan.h) * source.artW;
    (wider ? h : w) = 0;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(source.svg.data(), static_cast<int>(source.svg.size()));
  SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (raw && raw->w > 0 && raw->h > 0) made.argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  if (raw) SDL_FreeSurface(raw);
  return made;
}

ArtTextures::Raster ArtTextures::Install(const std::string& image, Source& source, const Plan& plan, Made made) {
  if (!made.damage.empty()) WarnOnce(made.damage, "raster cache file ignored and made again: " + made.damage);
  if (made.fromDisk) {
    ++diskHits_;
  } else {
    ++rasterisations_;
    source.lastMade = frame_;
  }
  SDL_Surface* argb = made.argb;
  if (argb && source.artW <= 0) {
    source.artW = static_cast<float>(argb->w);
    source.artH = static_cast<float>(argb->h);
  }
  if (argb && disk_ && !made.fromDisk) disk_->Save({source.hash, plan.w, plan.h}, argb);
  SDL_Texture* texture = argb ? SDL_CreateTextureFromSurface(renderer_, argb) : nullptr;
  if (!texture) {
    WarnOnce(image, "cannot draw art " + image + ": " + SDL_GetError());
    if (argb) SDL_FreeSurface(argb);
    cache_.Insert(plan.key, nullptr, 0);
    return {};
  }
  size_t bytes = static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h) * 4;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const SDL_Surface* kept = nullptr;
  if (keepPixels_) {
    if (auto old = pixels_.find(plan.key); old != pixels_.end()) SDL_FreeSurface(old->second);
    pixels_[plan.key] = argb;
    kept = argb;
    bytes *= 2;
  } else {
    SDL_FreeSurface(argb);
  }
  cache_.Insert(plan.key, texture, bytes);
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
  return {texture, kept};
}

ArtTextures::Raster ArtTextures::Get(const Want& want) {
  if (!want.image || !(want.w > 0) || !(want.h > 0)) return {};
  Source* source = Load(*want.image);
  if (!source) return {};
  const Plan plan = Choose(*source, want);
  if (SDL_Texture* hit = cache_.Find(plan.key)) {
    auto p = pixels_.find(plan.key);
    return {hit, p == pixels_.end() ? nullptr : p->second};
  }
  if (cache_.Contains(plan.key)) return {};  // a failure remembered
  return Install(*want.image, *source, plan, Make(*source, plan));
}

void ArtTextures::Prepare(const std::vector<Want>& wants) {
  struct Job {
    const std::string* image;
    Source* source;
    Plan plan;
    Made made;
  };
  std::vector<Job> jobs;
  std::unordered_set<std::string> planned;
  for (const Want& want : wants) {
    if (!want.image || !(want.w > 0) || !(want.h > 0)) continue;
    Source* source = Load(*want.image);
    if (!source) continue;
    Plan plan = Choose(*source, want);
    if (cache_.Contains(plan.key) || !planned.insert(plan.key).second) continue;
    jobs.push_back({want.image, source, std::move(plan), {}});
  }
  if (jobs.empty()) return;
  // Art of unknown size learns its aspect from its first raster: those go one at a time here.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
      if (jobs[i].source->artW > 0) jobs[i].made = Make(*jobs[i].source, jobs[i].plan);
    }
  };
  const unsigned workers = std::min<unsigned>(
      {static_cast<unsigned>(jobs.size()), std::max(1u, std::thread::hardware_concurrency()), kMaxWorkers});
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < workers; ++t) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();
  for (Job& job : jobs) {
    if (job.source->artW <= 0 && !job.made.argb) job.made = Make(*job.source, job.plan);
    Install(*job.image, *job.source, job.plan, std::move(job.made));
  }
}

}  // namespace eng::sdl
