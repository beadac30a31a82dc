#pragma once
// Deferred work that belongs to a component: an advert's or a request's answer, a tween's
// completion on another object, a review flow's reply. Every component has a `lifetime`
// (platform/scene.h); the engine ends it right after the component's OnDestroyed, and from then
// on whatever was bound to it does nothing. So a late answer never reaches a component that has
// gone, and no callback needs its own guard.
//
//   request.OnDone = lifetime.Bind([this](const Answer& a) { Use(a); });
//   auto alive = lifetime.Watch();  // for work that must partly run anyway: if (alive) ...
//
// Tweens and delayed calls on the component's own object need neither: the engine kills them
// with the object.
#include <memory>
#include <utility>

namespace eng {

class Lifetime {
 public:
  // True until the lifetime has ended; cheap to copy into a callback.
  class Watcher {
   public:
    explicit operator bool() const { return !life_.expired(); }

   private:
    friend class Lifetime;
    explicit Watcher(std::weak_ptr<const char> life) : life_(std::move(life)) {}
    std::weak_ptr<const char> life_;
  };

  Watcher Watch() const { return Watcher(life_); }

  // `fn` wrapped so that it runs only while the lifetime lasts (and returns nothing).
  template <class F>
  auto Bind(F fn) const {
    return [alive = Watch(), fn = std::move(fn)](auto&&... args) mutable {
      if (alive) fn(std::forward<decltype(args)>(args)...);
    };
  }

  void End() { life_.reset(); }
  bool Ended() const { return !life_; }

 private:
  std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

}  // namespace eng
