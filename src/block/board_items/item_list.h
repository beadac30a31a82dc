#pragma once
// The list a special-piece keeper holds its pieces in: scene objects in the order they were
// added, each carrying one component of type T. Entries whose object has gone are skipped.
// Walks take a copy (`Items`), so a piece removed or destroyed during the walk is harmless.
#include <algorithm>
#include <vector>

#include "platform/scene.h"

namespace block {

template <class T>
class SpecialList {
 public:
  void Add(T* piece) {
    if (piece) refs_.emplace_back(&piece->object());
  }
  // Takes the piece out of the list; false when it was not (or no longer) listed.
  bool Remove(const T* piece) {
    if (!piece) return false;
    const eng::ObjRef ref(&piece->object());
    auto it = std::find(refs_.begin(), refs_.end(), ref);
    if (it == refs_.end()) return false;
    refs_.erase(it);
    return true;
  }
  bool Contains(const T* piece) const {
    return piece && std::find(refs_.begin(), refs_.end(), eng::ObjRef(&piece->object())) != refs_.end();
  }
  // The live pieces, in list order.
  std::vector<T*> Items() const {
    std::vector<T*> out;
    out.reserve(refs_.size());
    for (const auto& r : refs_)
      if (auto* o = r.get())
        if (auto* t = o->GetComponent<T>()) out.push_back(t);
    return out;
  }
  // Destroys every listed piece and empties the list.
  void DestroyAll() {
    for (auto& r : refs_)
      if (auto* o = r.get()) eng::Destroy(o);
    refs_.clear();
  }
  int Count() const { return static_cast<int>(Items().size()); }
  bool Empty() const { return Count() == 0; }

 private:
  std::vector<eng::ObjRef> refs_;
};

}  // namespace block
