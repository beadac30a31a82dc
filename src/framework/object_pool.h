#pragma once
// Recycles scene objects made from a template (the Sudoku board's cells, notes and number
// buttons). Idle objects wait under the pool's parent: with Behaviour::Deactivate they are
// inactive; with Behaviour::Transparent they stay active but transparent, not interactable
// and not blocking taps (so layouts keep their places). Objects are handed out in creation
// order, idle ones first. The pool is owned by a component; destroying the pool leaves the
// objects it made in the scene (their PoolObject no longer points at it).
#include <string>
#include <vector>

#include "framework/canvas_group.h"
#include "platform/scene.h"

namespace quorvel {

class ObjectPool;

// The marker on every pooled object.
class PoolObject : public eng::Component {
 public:
  bool isInPool = false;
  ObjectPool* pool = nullptr;          // the keeper; cleared by the keeper when it goes first
  CanvasGroup* canvasGroup = nullptr;  // on the pooled object itself
};

class ObjectPool {
 public:
  enum class Behaviour { Deactivate = 0, Transparent = 1 };

  ObjectPool(eng::Template objectTemplate, int initialSize, eng::SceneObject* parent,
             Behaviour behaviour = Behaviour::Deactivate);
  ~ObjectPool();
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // The first idle object in creation order, else a new one (*created then true); handed out
  // active (or opaque and interactable), under newParent when one is given.
  eng::SceneObject* GetObject(eng::SceneObject* newParent = nullptr, bool* created = nullptr);
  template <class T>
  T* GetObject(eng::SceneObject* newParent = nullptr, bool* created = nullptr) {
    eng::SceneObject* o = GetObject(newParent, created);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // Back under the pool's parent, idle. An object no pool made is logged and left alone.
  static void ReturnObjectToPool(eng::SceneObject* object);
  void ReturnAllObjectsToPool();
  void DestroyAllObjects();
  // An inactive, empty object of that name under parent: a place for idle objects.
  static eng::SceneObject* CreatePoolContainer(eng::SceneObject* parent, const std::string& name);

  int Count() const { return static_cast<int>(objects_.size()); }
  Behaviour GetBehaviour() const { return behaviour_; }

 private:
  eng::SceneObject* Make();
  void Return(eng::SceneObject* object, PoolObject* marker);

  eng::Template template_;
  eng::ObjRef parent_;
  Behaviour behaviour_;
  std::vector<eng::ObjRef> objects_;  // in creation order
};

}  // namespace quorvel
