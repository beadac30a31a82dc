#pragma once
// Back-to-front order of world objects: larger z first, then the drawable's `order`, then
// tree order. Shared by drawing and by the interface hit test (the frontmost target wins).
#include <cstddef>

#include "platform/scene.h"

namespace eng {

struct DrawKey {
  float z = 0;
  int order = 0;
  size_t tree = 0;
};

inline DrawKey DrawKeyOf(const SceneObject& o, size_t treeIndex) {
  int order = 0;
  if (o.sprite()) order = o.sprite()->order;
  else if (o.text()) order = o.text()->order;
  return {o.Position().z, order, treeIndex};
}

// True when a is drawn before b (b is in front of a).
inline bool DrawsBefore(const DrawKey& a, const DrawKey& b) {
  if (a.z != b.z) return a.z > b.z;
  if (a.order != b.order) return a.order < b.order;
  return a.tree < b.tree;
}

}  // namespace eng
