#pragma once
// The object store behind the scene graph: every SceneObject lives here, in creation order.
// Walks go by index (objects made during a walk are appended and wait for the next frame);
// Destroy only marks, FlushDestroyed removes at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene.h"

namespace eng {

struct ComponentAccess {
  static bool& Started(Component& c) { return c.started_; }
  static void SetObject(Component& c, SceneObject* o) { c.object_ = o; }
  // Right after OnDestroyed: the component's hook slots and bound work let go.
  static void EndLifetime(Component& c) {
    c.connections.ReleaseAll();
    c.lifetime.End();
  }
};

// Point test against the object's enabled box collider (world space, rotation ignored).
bool ColliderHit(const SceneObject& o, Vec2 worldPoint);

class World {
 public:
  static World& Get();

  SceneObject* Create(const std::string& name, SceneObject* parent);
  // Live object (not destroyed and not marked), or nullptr.
  SceneObject* Lookup(uint64_t id) const;
  void MarkDestroy(SceneObject* obj);
  // DestroyComponent: disables the component now, frees it in the next flush.
  void MarkRemoved(Component* c);
  // Removes every marked object: OnDestroyed of its components, then the object itself.
  void FlushDestroyed();
  // Scene change: marks every root that is not kept across scenes, then flushes.
  void UnloadScene();
  // Shutdown / reset: removes everything at once.
  void Clear();

  void RunFirstFrames();
  // An active, enabled component has not had its first frame yet (the loop owes it a frame).
  bool AnyFirstFramePending() const;
  void RunFrames();
  void SendPause(bool paused);

  // Live objects in creation order.
  std::vector<SceneObject*> Live() const;
  // Live objects depth-first from the roots in creation order (the drawing order of equals).
  std::vector<SceneObject*> TreeOrder() const;

  static void SetKeep(SceneObject& o, bool keep) { o.keep_ = keep; }

 private:
  void MarkSubtree(SceneObject* obj);
  // Calls visit(object, component) for each enabled component of each live, active object
  // that existed when the walk began; visit returns false to skip the rest of that object.
  template <class Visit>
  void WalkComponents(Visit visit);
  void AppendTree(SceneObject* obj, std::vector<SceneObject*>& out) const;

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::unordered_map<uint64_t, SceneObject*> byId_;
  // Ids are never reused, so a kept ObjRef can never reach a newer object.
  uint64_t nextId_ = 1;
  bool flushing_ = false;
  bool componentsRemoved_ = false;  // some live object holds a component marked removed
  void FlushRemovedComponents();
};

}  // namespace eng
