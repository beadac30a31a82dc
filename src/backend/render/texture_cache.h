#pragma once
// A least-recently-used set of textures. The renderer keeps one for rasterised art and one
// for rendered text; both are keyed by a string that names the picture and the pixel size it
// was made at. It holds what the screens draw: beyond a small floor, an entry not drawn for
// a while goes (an animation's passing sizes, a closed popup's pictures), and
// a byte budget caps it all.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Texture;
struct SDL_Surface;

namespace eng::sdl {

class TextureCache {
 public:
  TextureCache(size_t maxBytes, size_t maxEntries, size_t floorBytes)
      : maxBytes_(maxBytes), maxEntries_(maxEntries), floorBytes_(floorBytes) {}
  ~TextureCache() { Clear(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture under key, marked as just used; nullptr when absent.
  SDL_Texture* Find(const std::string& key);
  // Takes ownership of texture (may be nullptr, to remember a failure) and of its pixels (may
  // be nullptr; counted in `bytes` by the caller) and evicts the least recently used entries
  // beyond the budget.
  void Insert(const std::string& key, SDL_Texture* texture, size_t bytes, SDL_Surface* pixels = nullptr);
  // The pixels kept with key's texture, or nullptr.
  const SDL_Surface* PixelsOf(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second.pixels;
  }
  // One drawn frame has passed (`now`: seconds on any steady clock): above the floor, entries
  // not drawn for kIdleFrames frames, or not in the last two frames and not for kIdleSeconds, go.
  void EndFrame(double now);
  static constexpr long kIdleFrames = 120;
  static constexpr double kIdleSeconds = 2.0;
  bool Contains(const std::string& key) const { return entries_.count(key) != 0; }
  // The cache's own copy of a key it holds (stable while the entry lives), or nullptr.
  const std::string* Stored(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->first;
  }
  // A copy of key's texture in another colour (0xRRGGBB), kept with the entry: made by `make`
  // (which gives its bytes) the first time, destroyed when the entry goes, its bytes counted
  // in the budget. An entry keeps kMaxTints colours, the least recently used giving way.
  // nullptr when the key is absent or `make` fails.
  SDL_Texture* Tinted(const std::string& key, uint32_t rgb, const std::function<SDL_Texture*(size_t*)>& make);
  static constexpr size_t kMaxTints = 4;
  void Clear();

  size_t Bytes() const { return bytes_; }
  size_t Size() const { return entries_.size(); }

 private:
  struct Tint {
    uint32_t rgb;
    SDL_Texture* texture;
    size_t bytes;
  };
  struct Entry {
    SDL_Texture* texture;
    size_t bytes;  // the texture's, its pixels' and its tints'
    std::list<std::string>::iterator order;
    SDL_Surface* pixels;
    long used;                // the frame it was last drawn in
    double usedAt;            // and when
    std::vector<Tint> tints;  // most recently used first
  };
  static void Destroy(Entry& entry);
  void EvictBeyondBudget();

  size_t maxBytes_;
  size_t maxEntries_;
  size_t floorBytes_;
  long frame_ = 0;
  double now_ = 0;
  size_t bytes_ = 0;
  std::list<std::string> order_;  // most recently used first
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace eng::sdl
