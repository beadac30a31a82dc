#include "backend/render/texture_cache.h"

#include <SDL.h>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace eng::sdl {

SDL_Texture* TextureCache::Find(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  order_.splice(order_.begin(), order_, it->second.order);
  it->second.used = frame_;
  it->second.usedAt = now_;
  return it->second.texture;
}

void TextureCache::Insert(const std::string& key, SDL_Texture* texture, size_t bytes, SDL_Surface* pixels) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (it->second.texture == texture) it->second.texture = nullptr;  // taken over, not destroyed
    if (it->second.pixels == pixels) it->second.pixels = nullptr;
    Destroy(it->second);
    bytes_ -= it->second.bytes;
    order_.erase(it->second.order);
    entries_.erase(it);
  }
  order_.push_front(key);
  entries_.emplace(key, Entry{texture, bytes, order_.begin(), pixels, frame_, now_, {}});
  bytes_ += bytes;
  EvictBeyondBudget();
}

void TextureCache::EvictBeyondBudget() {
  // The newest entry always stays, even when it alone is over the budget.
  while (entries_.size() > 1 && (bytes_ > maxBytes_ || entries_.size() > maxEntries_)) {
    auto it = entries_.find(order_.back());
    Destroy(it->second);
    bytes_ -= it->second.bytes;
    entries_.erase(it);
    order_.pop_back();
  }
}

SDL_Texture* TextureCache::Tinted(const std::string& key, uint32_t rgb,
                                  const std::function<SDL_Texture*(size_t*)>& make) {
  auto it = entries_.find(key);
  if (it == entries_.end() || !it->second.texture) return nullptr;
  Entry& e = it->second;
  for (size_t i = 0; i < e.tints.size(); ++i) {
    if (e.tints[i].rgb != rgb) continue;
    std::rotate(e.tints.begin(), e.tints.begin() + static_cast<long>(i), e.tints.begin() + static_cast<long>(i) + 1);
    e.used = frame_;
    e.usedAt = now_;
    return e.tints.front().texture;
  }
  size_t bytes = 0;
  SDL_Texture* made = make(&bytes);
  if (!made) return nullptr;
  if (e.tints.size() >= kMaxTints) {
    SDL_DestroyTexture(e.tints.back().texture);
    e.bytes -= e.tints.back().bytes;
    bytes_ -= e.tints.back().bytes;
    e.tints.pop_back();
  }
  e.tints.insert(e.tints.begin(), Tint{rgb, made, bytes});
  e.bytes += bytes;
  bytes_ += bytes;
  order_.splice(order_.begin(), order_, e.order);
  EvictBeyondBudget();
  return made;
}

void TextureCache::EndFrame(double now) {
  ++frame_;
  now_ = now;
  bool freed = false;
  while (entries_.size() > 1 && bytes_ > floorBytes_) {
    auto it = entries_.find(order_.back());
    const Entry& e = it->second;
    // Not drawn for kIdleFrames frames, or (a still screen draws few frames) not in the last
    // two and not for kIdleSeconds. The rest were used more recently.
    const bool idle = frame_ - e.used > kIdleFrames || (frame_ - e.used > 2 && now_ - e.usedAt > kIdleSeconds);
    if (!idle) break;
    Destroy(it->second);
    bytes_ -= it->second.bytes;
    entries_.erase(it);
    order_.pop_back();
    freed = true;
  }
#ifdef __GLIBC__
  // Pictures are large and freed in bursts (a popup closed): hand the pages back to the system,
  // or the process keeps the peak of every screen it has shown.
  if (freed) malloc_trim(0);
#endif
}

void TextureCache::Destroy(Entry& entry) {
  if (entry.pixels) SDL_FreeSurface(entry.pixels);  // first: it may be a view of the texture's pixels
  entry.pixels = nullptr;
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  entry.texture = nullptr;
  for (const Tint& t : entry.tints) SDL_DestroyTexture(t.texture);
  entry.tints.clear();
}

void TextureCache::Clear() {
  for (auto& [key, entry] : entries_) Destroy(entry);
  entries_.clear();
  order_.clear();
  bytes_ = 0;
}

}  // namespace eng::sdl
