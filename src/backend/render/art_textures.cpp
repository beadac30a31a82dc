#include "backend/render/art_textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "backend/render/raster_store.h"
#include "backend/render/svg_size.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace eng::sdl {

// The disk cache refuses rasters larger than any made here.
static_assert(ArtTextures::kMaxPixels <= static_cast<int>(RasterStore::kMaxSide));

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
// The browser build has no threads (cmake/web.cmake): pictures are made one after another,
// each whole.
#ifdef __EMSCRIPTEN__
constexpr bool kWorkerThreads = false;
#else
constexpr bool kWorkerThreads = true;
#endif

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

ArtTextures::~ArtTextures() {}

void ArtTextures::NextFrame(double now) {
  ++frame_;
  cache_.EndFrame(now);
  if (disk_ && disk_->TakeSkippedForSpace() > 0 && !saidShortOfSpace_) {
    saidShortOfSpace_ = true;
    log::Warning("raster cache: the disk is short of space; pictures are not kept on disk while it is");
  }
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
  source.declared = ReadSvgSize(source.svg);
  source.artW = source.declared.w;
  source.artH = source.declared.h;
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
  const int w = Exact(want.w), h = Exact(want.h);
  Plan exact = plan(w, h);
  if (!Stepping(source, w, h) || cache_.Contains(exact.key)) return exact;
  Plan bucket = plan(Bucket(want.w), Bucket(want.h));
  bucket.standIn = bucket.w != w || bucket.h != h;
  return bucket;
}

// Decided from the frame before alone, so every call in a frame gets the same answer.
bool ArtTextures::Stepping(Source& source, int w, int h) const {
  if (source.sizesFrame != frame_) {
    if (source.sizesFrame == frame_ - 1) source.sizesBefore.swap(source.sizesNow);
    else source.sizesBefore.clear();  // not drawn in the frame before: nothing is on its way
    source.sizesNow.clear();
    source.sizesFrame = frame_;
  }
  const std::pair<int, int> size{w, h};
  if (std::find(source.sizesNow.begin(), source.sizesNow.end(), size) == source.sizesNow.end())
    source.sizesNow.push_back(size);
  auto within = [](int a, int b) {
    return static_cast<float>(a) <= static_cast<float>(b) * kStepFactor &&
           static_cast<float>(b) <= static_cast<float>(a) * kStepFactor;
  };
  bool stepping = false;
  for (const auto& [bw, bh] : source.sizesBefore) {
    if (bw == w && bh == h) return false;  // at rest
    stepping = stepping || (within(bw, w) && within(bh, h));
  }
  return stepping;
}

// nanosvg scales uniformly: given both sides it fits the art inside them. We want the art to
// cover the box instead (the sprite may stretch it), so only the side that needs the larger
// scale is passed. Art of unknown size is fitted; the first raster tells its aspect.
ArtTextures::Scale ArtTextures::ScaleFor(const Source& source, const Plan& plan) {
  Scale s;
  s.passW = plan.w;
  s.passH = plan.h;
  if (!(source.artW > 0 && source.artH > 0)) return s;
  const bool wider = static_cast<float>(plan.w) * source.artH > static_cast<float>(plan.h) * source.artW;
  (wider ? s.passH : s.passW) = 0;
  // As the rasteriser reckons it, in floats.
  s.scale = wider ? static_cast<float>(plan.w) / source.artW : static_cast<float>(plan.h) / source.artH;
  // The raster's size, to a hair: the rasteriser rounds its float size up, so 800 × 1.2f comes
  // out as 961 rows for 960; that last row holds nothing and is cut.
  const double scale = wider ? static_cast<double>(plan.w) / source.artW : static_cast<double>(plan.h) / source.artH;
  s.w = std::max(1, static_cast<int>(std::ceil(source.artW * scale - 1e-3)));
  s.h = std::max(1, static_cast<int>(std::ceil(source.artH * scale - 1e-3)));
  // Covering the box overshoots it by more than a pixel: the sprite stretches its art, so the
  // art is rasterised stretched, at the box's own size (drawn as a plain copy, not resampled).
  if ((s.w > plan.w + 1 || s.h > plan.h + 1) && source.declared.Known()) {
    s.stretched = true;
    s.passW = s.w = plan.w;
    s.passH = s.h = plan.h;
  }
  return s;
}

SDL_Surface* ArtTextures::RasteriseWhole(const Source& source, const Scale& s) {
  if (!s.stretched) return Rasterise(source.svg, s.passW, s.passH, s.w, s.h);
  const std::string stretched = SvgStretched(source.svg, source.declared, s.w, s.h);
  return stretched.empty() ? nullptr : Rasterise(stretched, s.w, s.h, s.w, s.h);
}

SDL_Surface* ArtTextures::Rasterise(const std::string& svg, int w, int h, int keepW, int keepH) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  SDL_Surface* argb = nullptr;
  if (raw && raw->w > 0 && raw->h > 0) {
    const int ow = keepW > 0 ? std::min(keepW, raw->w) : raw->w, oh = keepH > 0 ? std::min(keepH, raw->h) : raw->h;
    argb = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (argb && SDL_ConvertPixels(ow, oh, raw->format->format, raw->pixels, raw->pitch, argb->format->format,
                                  argb->pixels, argb->pitch) != 0) {
      SDL_FreeSurface(argb);
      argb = nullptr;
    }
  }
  if (raw) SDL_FreeSurface(raw);
  return argb;
}

void ArtTextures::RasteriseBand(const Source& source, const Scale& scale, int y0, int y1, SDL_Surface* into) {
  const double top = y0 / static_cast<double>(scale.scale), height = (y1 - y0) / static_cast<double>(scale.scale);
  const std::string band = SvgBand(source.svg, source.declared, top, height);
  if (band.empty()) return;
  // The band's height is passed, so its scale is the whole picture's (to a float's precision);
  // a rounding that makes it a pixel larger is cut off.
  SDL_Surface* part = Rasterise(band, 0, y1 - y0, into->w, y1 - y0);
  if (!part) return;
  const int rows = std::min(part->h, y1 - y0), bytes = std::min(part->w, into->w) * 4;
  for (int y = 0; y < rows; ++y)
    std::memcpy(static_cast<Uint8*>(into->pixels) + (y0 + y) * into->pitch,
                static_cast<const Uint8*>(part->pixels) + y * part->pitch, static_cast<size_t>(bytes));
  SDL_FreeSurface(part);
}

ArtTextures::Made ArtTextures::FromDisk(const Source& source, const Plan& plan) const {
  Made made;
  if (!disk_) return made;
  const RasterStore::Key key{source.hash, plan.w, plan.h};
  std::string why;
  switch (disk_->Load(key, made.argb, &why)) {
    case RasterStore::Read::Hit: made.fromDisk = true; break;
    case RasterStore::Read::Damaged: made.damage = disk_->PathOf(key) + " (" + why + ")"; break;
    case RasterStore::Read::Missing: break;
  }
  // A raster kept by a build that stretched its art at every draw has the art's proportions,
  // not the box's: it is made again (and written over).
  if (made.argb && source.artW > 0) {
    const Scale s = ScaleFor(source, plan);
    if (s.stretched && (made.argb->w != s.w || made.argb->h != s.h)) {
      SDL_FreeSurface(made.argb);
      made = {};
    }
  }
  return made;
}

ArtTextures::Made ArtTextures::Make(const Source& source, const Plan& plan) const {
  Made made = FromDisk(source, plan);
  if (made.fromDisk) return made;
  made.argb = RasteriseWhole(source, ScaleFor(source, plan));
  return made;
}

ArtTextures::Raster ArtTextures::Install(const std::string& image, Source& source, const Plan& plan, Made made) {
  if (!made.damage.empty()) WarnOnce(made.damage, "raster cache file ignored and made again: " + made.damage);
  if (made.fromDisk) ++diskHits_;
  else ++rasterisations_;
  SDL_Surface* argb = made.argb;
  if (argb && source.artW <= 0) {
    source.artW = static_cast<float>(argb->w);
    source.artH = static_cast<float>(argb->h);
  }
  if (argb && disk_ && !made.fromDisk) disk_->Save({source.hash, plan.w, plan.h}, argb);
  SDL_Texture* texture = nullptr;
  SDL_Surface* kept = nullptr;
  if (argb && keepPixels_) {
    // The software path draws from both the texture (SDL's copies) and the pixels (our blitter).
    // A streaming texture of SDL's software renderer keeps its pixels in a surface that a lock
    // hands out as it is: the kept pixels are a view of that memory, not a second copy.
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    void* pixels = nullptr;
    int pitch = 0;
    if (texture && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
      for (int y = 0; y < argb->h; ++y)
        std::memcpy(static_cast<Uint8*>(pixels) + y * pitch, static_cast<const Uint8*>(argb->pixels) + y * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
      kept = SDL_CreateRGBSurfaceWithFormatFrom(pixels, argb->w, argb->h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
      SDL_UnlockTexture(texture);
    }
    if (!kept && texture) {
      SDL_DestroyTexture(texture);
      texture = nullptr;
    }
  }
  if (argb && !texture) texture = SDL_CreateTextureFromSurface(renderer_, argb);
  if (!texture) {
    WarnOnce(image, "cannot draw art " + image + ": " + SDL_GetError());
    if (argb) SDL_FreeSurface(argb);
    cache_.Insert(plan.key, nullptr, 0);
    return {};
  }
  size_t bytes = static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h) * 4;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (Opaque(argb)) SDL_SetTextureUserData(texture, OpaqueMark());
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  if (keepPixels_ && !kept) {  // no view of the texture's pixels: a copy of them is kept
    kept = argb;
    bytes *= 2;
  } else {
    SDL_FreeSurface(argb);
  }
  cache_.Insert(plan.key, texture, bytes, kept);
  return {texture, kept, cache_.Stored(plan.key), plan.standIn};
}

SDL_Texture* ArtTextures::Tinted(const Raster& raster, SDL_Color tint) {
  if (!raster.pixels || !raster.key || raster.pixels->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
  const uint32_t rgb = (static_cast<uint32_t>(tint.r) << 16) | (static_cast<uint32_t>(tint.g) << 8) | tint.b;
  return cache_.Tinted(*raster.key, rgb, [&](size_t* bytes) -> SDL_Texture* {
    const SDL_Surface* src = raster.pixels;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // As SDL's blit multiplies a colour in: each channel times the tint's, over 255, rounded down.
    for (int y = 0; y < src->h; ++y) {
      const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
      auto* row = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
      for (int x = 0; x < src->w; ++x) {
        const uint32_t p = in[x];
        const uint32_t r = ((p >> 16) & 0xFF) * tint.r / 255, g = ((p >> 8) & 0xFF) * tint.g / 255,
                       b = (p & 0xFF) * tint.b / 255;
        row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
      }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, out);
    SDL_FreeSurface(out);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (Opaque(src)) SDL_SetTextureUserData(texture, OpaqueMark());
    *bytes = static_cast<size_t>(src->w) * static_cast<size_t>(src->h) * 4;
    return texture;
  });
}

bool ArtTextures::Opaque(const SDL_Surface* argb) {
  if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

void* ArtTextures::OpaqueMark() {
  static char mark;
  return &mark;
}

ArtTextures::Raster ArtTextures::Get(const Want& want) {
  if (!want.image || !(want.w > 0) || !(want.h > 0)) return {};
  Source* source = Load(*want.image);
  if (!source) return {};
  const Plan plan = Choose(*source, want);
  if (SDL_Texture* hit = cache_.Find(plan.key)) {
    return {hit, cache_.PixelsOf(plan.key), cache_.Stored(plan.key), plan.standIn};
  }
  if (cache_.Contains(plan.key)) return {};  // a failure remembered
  return Install(*want.image, *source, plan, Make(*source, plan));
}

namespace {

// Runs task(0) .. task(count - 1), on up to kMaxWorkers threads (this one among them).
template <class Task>
void RunParallel(size_t count, const Task& task) {
  if (!kWorkerThreads) {
    for (size_t i = 0; i < count; ++i) task(i);
    return;
  }
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < count;) task(i);
  };
  const size_t workers = std::min<size_t>({count, std::max(1u, std::thread::hardware_concurrency()), kMaxWorkers});
  std::vector<std::thread> threads;
  for (size_t t = 1; t < workers; ++t) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();
}

}  // namespace

void ArtTextures::Prepare(const std::vector<Want>& wants, std::vector<char>* standIns) {
  struct Job {
    const std::string* image;
    Source* source;
    Plan plan;
    Made made;
    Scale scale;
  };
  std::vector<Job> jobs;
  std::unordered_set<std::string> planned;
  if (standIns) standIns->assign(wants.size(), 0);
  for (size_t k = 0; k < wants.size(); ++k) {
    const Want& want = wants[k];
    if (!want.image || !(want.w > 0) || !(want.h > 0)) continue;
    Source* source = Load(*want.image);
    if (!source) continue;
    Plan plan = Choose(*source, want);
    if (standIns) (*standIns)[k] = plan.standIn ? 1 : 0;
    // Find marks it drawn: a still screen redraws only what changed, but all of it is on show.
    if (cache_.Find(plan.key) || cache_.Contains(plan.key) || !planned.insert(plan.key).second) continue;
    jobs.push_back({want.image, source, std::move(plan), {}, {}});
  }
  if (jobs.empty()) return;
  if (disk_) RunParallel(jobs.size(), [&](size_t i) { jobs[i].made = FromDisk(*jobs[i].source, jobs[i].plan); });
  // What is left is rasterised: small pictures whole, large ones in bands, all side by side.
  // Art of unknown size learns its aspect from its first raster: those go one at a time, last.
  struct Task {
    size_t job;
    int y0 = 0, y1 = 0;  // a band; 0, 0: the whole picture
  };
  std::vector<Task> tasks;
  for (size_t i = 0; i < jobs.size(); ++i) {
    Job& j = jobs[i];
    if (j.made.argb || !(j.source->artW > 0)) continue;
    j.scale = ScaleFor(*j.source, j.plan);
    const long pixels = static_cast<long>(j.scale.w) * j.scale.h;
    const int bands = kWorkerThreads ? static_cast<int>(std::min<long>(kMaxBands, pixels / kBandPixels)) : 1;
    if (bands >= 2 && !j.scale.stretched && j.scale.w <= kMaxPixels * 2 && j.scale.h <= kMaxPixels * 2 &&
        !SvgBand(j.source->svg, j.source->declared, 0, 1).empty()) {
      j.made.argb = SDL_CreateRGBSurfaceWithFormat(0, j.scale.w, j.scale.h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (j.made.argb) {
        for (int b = 0; b < bands; ++b) tasks.push_back({i, j.scale.h * b / bands, j.scale.h * (b + 1) / bands});
        continue;
      }
    }
    tasks.push_back({i, 0, 0});
  }
  RunParallel(tasks.size(), [&](size_t t) {
    Job& j = jobs[tasks[t].job];
    if (tasks[t].y1 > tasks[t].y0) RasteriseBand(*j.source, j.scale, tasks[t].y0, tasks[t].y1, j.made.argb);
    else j.made.argb = RasteriseWhole(*j.source, j.scale);
  });
  for (Job& job : jobs) {
    if (!job.made.argb && !(job.source->artW > 0)) {
      const Scale s = ScaleFor(*job.source, job.plan);
      job.made.argb = Rasterise(job.source->svg, s.passW, s.passH, 0, 0);
    }
    Install(*job.image, *job.source, job.plan, std::move(job.made));
  }
}

}  // namespace eng::sdl
