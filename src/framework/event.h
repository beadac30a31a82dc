#pragma once
// A multicast callback owned by the object that raises it (OnSwitchingScreens,
// OnAnimationFinished …). A listener may be bound to an owner object: once that object is
// destroyed the listener is skipped and dropped, so a listener never reaches a dead component.
// Raising copies the list first, so a listener may add or remove listeners.
#include <functional>
#include <utility>
#include <vector>

#include "platform/scene.h"

namespace quorvel {

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  void AddListener(Fn fn) { listeners_.push_back({eng::ObjRef(), false, std::move(fn)}); }
  void AddListener(const eng::SceneObject* owner, Fn fn) {
    listeners_.push_back({eng::ObjRef(owner), true, std::move(fn)});
  }
  void RemoveAllListeners() { listeners_.clear(); }
  // Drops the listeners bound to `owner` (a component leaving before the raiser does).
  void RemoveListeners(const eng::SceneObject* owner) {
    const eng::ObjRef ref(owner);
    std::erase_if(listeners_, [&](const Entry& e) { return e.bound && e.owner == ref; });
  }
  size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) {
    if (listeners_.empty()) return;
    std::erase_if(listeners_, [](const Entry& e) { return e.bound && !e.owner; });
    auto copy = listeners_;
    for (auto& e : copy)
      if (e.fn && (!e.bound || e.owner)) e.fn(args...);
  }

 private:
  struct Entry {
    eng::ObjRef owner;
    bool bound;
    Fn fn;
  };
  std::vector<Entry> listeners_;
};

}  // namespace quorvel
