#pragma once
// Art as textures: assets/art/<image>.svg rasterised by SDL2_image at the pixel size a sprite
// is drawn at, kept in an LRU cache of textures and, when a folder is given, on disk between
// launches (RasterStore).
//
// Which raster a draw gets:
// - a sprite at rest: one raster at its exact pixel size;
// - a sprite that an animation scales (the draw carries the largest size of the animation, see
//   DrawItem::rasterSize): one raster at that size, drawn scaled; while the sprite is drawn at
//   half of it or less, a raster at half (a quarter, ...) of it, so nothing is shrunk by more
//   than two;
// - a sprite whose size changes without such a size (an animation that does not say): a size
//   not drawn in the frame before but close to one that was is a step of an animation, and is
//   drawn from a stand-in rounded up to a bucket (1/8 of the next power of two), so the
//   animation makes a handful of rasters, not one per frame. A size drawn in the frame before
//   too is at rest and gets its exact raster, so a frame drawn after the animation ends
//   replaces every stand-in (the renderer asks for that frame).
// Prepare rasterises the pictures a frame is missing all at once, on worker threads.
#include <SDL_pixels.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backend/render/svg_size.h"
#include "backend/render/texture_cache.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace eng::sdl {

class RasterStore;

class ArtTextures {
 public:
  explicit ArtTextures(SDL_Renderer* renderer);
  ~ArtTextures();
  ArtTextures(const ArtTextures&) = delete;
  ArtTextures& operator=(const ArtTextures&) = delete;

  // A sprite to draw: the art, its drawn size in output pixels and the size its animation
  // reaches at most (0 × 0: not animated).
  struct Want {
    const std::string* image = nullptr;
    float w = 0, h = 0;
    float hintW = 0, hintH = 0;
  };

  // Rasters with no pixel short of opaque carry this as their texture's user data: drawn at
  // full alpha they need no blending, and a copy is several times cheaper than a blend.
  static void* OpaqueMark();
  static bool Opaque(const SDL_Surface* argb);

  struct Raster {
    SDL_Texture* texture = nullptr;  // nullptr when the art is missing or cannot be read
    // Its pixels (ARGB8888), with KeepPixels on, for a blitter of our own on the software path.
    const SDL_Surface* pixels = nullptr;
    const std::string* key = nullptr;  // the cache's key of this raster
    bool standIn = false;              // an animation's bucket, not the drawn size's own raster
  };
  // The raster with a colour multiplied in (`tint`'s red, green and blue; its alpha is left to
  // the draw), made once from the kept pixels and kept beside the raster: SDL's software blit
  // that multiplies colour in costs several times a plain blend. nullptr without kept pixels.
  SDL_Texture* Tinted(const Raster& raster, SDL_Color tint);
  // The raster to draw `want` from (the art keeps its own aspect: the caller stretches). A
  // missing or unreadable picture is logged once per image.
  Raster Get(const Want& want);
  // Makes every raster Get will need for these sprites that is not yet in memory: from the disk
  // cache or by rasterising, several at once on worker threads. With `standIns`, says for each
  // want whether it is drawn from a stand-in this frame.
  void Prepare(const std::vector<Want>& wants, std::vector<char>* standIns = nullptr);
  // Called once per drawn frame: starts the frame animations are told apart by, lets go of
  // pictures no longer drawn, and says once when the disk cache stopped writing for want of
  // space.
  void NextFrame(double now);

  // Keeps rasters in this folder between launches ("" turns it off).
  void UseDiskCache(const std::string& folder);
  void KeepPixels(bool on) { keepPixels_ = on; }

  // The bucket an animation's step is rounded up to: whole pixels, in steps of 1/8
  // of the next power of two (16 px at least), capped at kMaxPixels.
  static int Bucket(float pixels);
  // The raster size for a drawn size at rest: whole pixels, a hair of rounding forgiven.
  static int Exact(float pixels);
  static constexpr int kMaxPixels = 4096;
  // A new size is an animation's step when each side is within this factor of a size the
  // picture was drawn at in the frame before (a sprite on its way from one to the other).
  static constexpr float kStepFactor = 1.25f;
  // A raster of at least twice this many pixels is made in two bands on two threads at once.
  // Every band parses and flattens the whole picture again (the rasteriser takes SVG text, not
  // a parsed drawing), so more bands cost more work than they save beyond a second core: two
  // halve a full-screen background's wait and cost about 5 % of a cold start's instructions.
  static constexpr int kBandPixels = 128 * 1024;
  static constexpr int kMaxBands = 2;

  // Rasterisations done so far (rasters read from the disk cache do not count), and rasters
  // read from the disk cache; tests and benchmarks watch the cache work.
  int Rasterisations() const { return rasterisations_; }
  int DiskHits() const { return diskHits_; }
  const TextureCache& Cache() const { return cache_; }
  RasterStore* Disk() const { return disk_.get(); }

 private:
  struct Source {
    std::string svg;  // file contents, read once
    uint64_t hash = 0;
    SvgSize declared;          // what the file says of its size
    float artW = 0, artH = 0;  // the art's size (0: not known before a rasterisation)
    // The sizes (whole pixels) sprites without an animation's size drew it at, in frame
    // `sizesFrame` and in the frame before it; no size twice.
    std::vector<std::pair<int, int>> sizesNow, sizesBefore;
    long sizesFrame = -1;
  };
  struct Plan {
    std::string key;
    int w = 0, h = 0;  // the box the picture is rasterised to cover
    bool standIn = false;
  };
  struct Made {
    SDL_Surface* argb = nullptr;
    bool fromDisk = false;
    std::string damage;  // a disk cache file that was not trusted, and why
  };

  Source* Load(const std::string& image);
  Plan Choose(Source& source, const Want& want);
  // Whether a size not drawn in the frame before is a step of an animation (see above); notes
  // it as drawn in this frame.
  bool Stepping(Source& source, int w, int h) const;
  // Thread-safe: read the source only. FromDisk looks in the disk cache (nothing made when the
  // file is missing or not trusted); Make does that, then rasterises.
  Made FromDisk(const Source& source, const Plan& plan) const;
  Made Make(const Source& source, const Plan& plan) const;
  // How the picture is rasterised for a plan: the sides passed to the rasteriser (one is 0:
  // the art covers the box) and the raster's size that gives.
  struct Scale {
    int passW = 0, passH = 0;
    float scale = 0;  // raster pixels per declared unit; 0 when the art's size is unknown
    int w = 0, h = 0;
    bool stretched = false;  // drawn out of the art's proportions: rasterised at w × h exactly
  };
  static Scale ScaleFor(const Source& source, const Plan& plan);
  // The whole raster a scale asks for (stretched or not).
  static SDL_Surface* RasteriseWhole(const Source& source, const Scale& scale);
  // An ARGB8888 raster, cut to keepW × keepH when larger (0: as it comes).
  static SDL_Surface* Rasterise(const std::string& svg, int w, int h, int keepW, int keepH);
  // Rows y0..y1 of the raster, straight into `into` (ARGB8888, the whole raster's size).
  static void RasteriseBand(const Source& source, const Scale& scale, int y0, int y1, SDL_Surface* into);
  Raster Install(const std::string& image, Source& source, const Plan& plan, Made made);

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Source> sources_;
  std::unordered_set<std::string> failed_;  // missing files, not looked for again
  // What the screens draw, kept pixels included (the software path keeps each raster twice: the
  // texture SDL copies from and the pixels our blitter reads); 4 MiB stay however long idle,
  // so a screen shown again finds its pictures, and 96 MiB is the cap.
  TextureCache cache_{96u << 20, 1024, 4u << 20};
  std::unique_ptr<RasterStore> disk_;
  long frame_ = 0;
  int rasterisations_ = 0;
  int diskHits_ = 0;
  bool keepPixels_ = false;
  bool saidShortOfSpace_ = false;
};

}  // namespace eng::sdl
