/*
 * Hands out copies of a template and takes them back for reuse, so after the initial fill a new
 * object is built when no idle one is left. A PoolObject marker on the object holds its idle flag
 * and its pool, which lets the static return find the right pool from the object itself. The list
 * keeps weak references in creation order, and an object may be destroyed elsewhere, so the loops
 * test r.get() before using it.
 */
#include "framework/object_pool.h"

#include "framework/ui_component.h"
#include "platform/log.h"

namespace quorvel {

ObjectPool::ObjectPool(eng::Template objectTemplate, int initialSize, eng::SceneObject* parent, Behaviour behaviour)
    : template_(std::move(objectTemplate)), parent_(parent), behaviour_(behaviour) {
  for (int i = 0; i < initialSize; ++i) Make();
}

ObjectPool::~ObjectPool() {
  // The objects may outlive the pool, so their back pointers are cleared; ReturnObjectToPool then
  // logs a warning instead of following a dangling pointer.
  for (const eng::ObjRef& r : objects_)
    if (eng::SceneObject* o = r.get())
      if (auto* m = o->GetComponent<PoolObject>(); m && m->pool == this) m->pool = nullptr;
}

eng::SceneObject* ObjectPool::Make() {
  if (!template_) return nullptr;
  eng::SceneObject* o = eng::Instantiate(template_, parent_.get());
  if (!o) return nullptr;
  auto* marker = GetOrAdd<PoolObject>(o);
  marker->pool = this;
  // Set before Return below, which hides the object through this group.
  if (behaviour_ == Behaviour::Transparent) marker->canvasGroup = GetOrAdd<CanvasGroup>(o);
  objects_.push_back(eng::ObjRef(o));
  // A new object starts idle, so the constructor's fill is ready for use and GetObject wakes new
  // and reused objects the same way.
  Return(o, marker);
  return o;
}

eng::SceneObject* ObjectPool::GetObject(eng::SceneObject* newParent, bool* created) {
  if (created) *created = false;
  eng::SceneObject* found = nullptr;
  PoolObject* marker = nullptr;
  for (const eng::ObjRef& r : objects_) {
    eng::SceneObject* o = r.get();
    if (!o) continue;
    auto* m = o->GetComponent<PoolObject>();
    if (m && m->isInPool) {
      found = o;
      marker = m;
      break;
    }
  }
  if (!found) {
    found = Make();
    if (!found) return nullptr;
    marker = found->GetComponent<PoolObject>();
    if (created) *created = true;
  }
  if (behaviour_ == Behaviour::Deactivate) found->SetActive(true);
  else if (marker->canvasGroup) marker->canvasGroup->SetVisible(true);
  marker->isInPool = false;
  if (newParent) found->SetParent(newParent, false);
  return found;
}

void ObjectPool::Return(eng::SceneObject* o, PoolObject* marker) {
  o->SetParent(parent_.get(), false);
  if (behaviour_ == Behaviour::Deactivate) o->SetActive(false);
  else if (marker->canvasGroup) marker->canvasGroup->SetVisible(false);
  marker->isInPool = true;
}

void ObjectPool::ReturnObjectToPool(eng::SceneObject* object) {
  if (!object) return;
  auto* marker = object->GetComponent<PoolObject>();
  if (!marker || !marker->pool) {
    eng::log::Warning("[ObjectPool] ReturnToPool: The gameObject " + object->name + " does not belong to any pool.");
    return;
  }
  marker->pool->Return(object, marker);
}

void ObjectPool::ReturnAllObjectsToPool() {
  // Objects that are already idle go through Return again, which sets the same state once more.
  for (const eng::ObjRef& r : objects_)
    if (eng::SceneObject* o = r.get())
      if (auto* m = o->GetComponent<PoolObject>()) Return(o, m);
}

void ObjectPool::DestroyAllObjects() {
  for (const eng::ObjRef& r : objects_)
    if (eng::SceneObject* o = r.get()) eng::Destroy(o);
  // The template is kept, so a later GetObject starts filling the pool afresh.
  objects_.clear();
}

eng::SceneObject* ObjectPool::CreatePoolContainer(eng::SceneObject* parent, const std::string& name) {
  eng::SceneObject* c = eng::CreateObject(name, parent);
  c->SetActive(false);
  return c;
}

}  // namespace quorvel
