#pragma once
// The base of the framework's interface components (screens, popups, list items, back
// buttons): cached access to the object's transparency group and rectangle, each the one the
// object has or one added on first use.
#include "framework/canvas_group.h"
#include "framework/rect_transform.h"
#include "platform/scene.h"

namespace quorvel {

class UIComponent : public eng::Component {
 public:
  CanvasGroup* CG();
  RectTransform* RectT();

 private:
  // Components of its own object, looked up again when taken off (IsRemoved).
  CanvasGroup* cg_ = nullptr;
  RectTransform* rect_ = nullptr;
};

// The component of type T on `obj`, added when it has none (nullptr for a null object).
template <class T>
T* GetOrAdd(eng::SceneObject* obj) {
  if (!obj) return nullptr;
  for (const auto& c : obj->Components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsRemoved()) return t;
  return obj->AddComponent<T>();
}

}  // namespace quorvel
