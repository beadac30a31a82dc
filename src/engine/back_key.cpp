#include "platform/back_key.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace eng::back_key {
namespace {

struct Entry {
  const void* owner;
  int id;
  Taker taker;
  Layer layer;
};

// Bottom first: every scene taker stands before every panel taker.
std::vector<Entry>& Stack() {
  static std::vector<Entry> stack;
  return stack;
}

}  // namespace

void Open(const void* owner, int id, Taker taker, Layer layer) {
  Close(owner);
  auto& s = Stack();
  // Above every taker of its layer and below, under every taker of a higher layer.
  auto at = std::find_if(s.begin(), s.end(), [layer](const Entry& e) { return e.layer > layer; });
  s.insert(at, Entry{owner, id, std::move(taker), layer});
}

void Close(const void* owner) {
  std::erase_if(Stack(), [owner](const Entry& e) { return e.owner == owner; });
}

bool IsOpen(const void* owner) {
  const auto& s = Stack();
  return std::any_of(s.begin(), s.end(), [owner](const Entry& e) { return e.owner == owner; });
}

void ClosePanels() {
  std::erase_if(Stack(), [](const Entry& e) { return e.layer == Layer::Panel; });
}

void Reset() { Stack().clear(); }

int TopPanelId() {
  const auto& s = Stack();
  return !s.empty() && s.back().layer == Layer::Panel ? s.back().id : 0;
}

bool Offer() {
  // A copy: a taker opens and closes takers while it answers.
  const std::vector<Entry> takers = Stack();
  for (auto it = takers.rbegin(); it != takers.rend(); ++it) {
    if (!it->taker || !IsOpen(it->owner)) continue;
    if (it->taker() != Answer::GoesOn) return true;
  }
  return false;
}

}  // namespace eng::back_key
