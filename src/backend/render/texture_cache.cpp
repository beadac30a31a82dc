/*
 * Pairs a hash map with a recency list: each entry stores its key's list position, so a hit moves
 * to the front and eviction takes from the back.
 */
#include "backend/render/texture_cache.h"

#include <SDL.h>

namespace eng::sdl {

SDL_Texture* TextureCache::Find(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  // Splicing relinks the node, so the iterator stored in the entry stays valid.
  order_.splice(order_.begin(), order_, it->second.order);
  // Also null for a remembered failure; Contains tells the two apart.
  return it->second.texture;
}

void TextureCache::Insert(const std::string& key, SDL_Texture* texture, size_t bytes) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    // Re-inserting the same pointer must not destroy it, since the new entry keeps it.
    if (it->second.texture && it->second.texture != texture) SDL_DestroyTexture(it->second.texture);
    bytes_ -= it->second.bytes;
    order_.erase(it->second.order);
    entries_.erase(it);
  }
  order_.push_front(key);
  entries_.emplace(key, Entry{texture, bytes, order_.begin()});
  bytes_ += bytes;
  EvictBeyondBudget();
}

void TextureCache::EvictBeyondBudget() {
  // The newest entry always stays, even when it alone is over the budget.
  while (entries_.size() > 1 && (bytes_ > maxBytes_ || entries_.size() > maxEntries_)) {
    auto it = entries_.find(order_.back());
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    bytes_ -= it->second.bytes;
    entries_.erase(it);
    order_.pop_back();
  }
}

void TextureCache::Clear() {
  for (auto& [key, entry] : entries_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
  entries_.clear();
  order_.clear();
  bytes_ = 0;
}

}  // namespace eng::sdl
