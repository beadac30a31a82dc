/*
 * Lends out jewel copies and takes them back, either to the idle list or by destroying them. A
 * ghost is also listed in pooledObjectsSuggest, and ResetSuggest sends that whole list through
 * ToIdle.
 */
#include "effects/pools_cell_shadown.h"

#include "effects/cell_shadown.h"
#include "platform/tween.h"

namespace effects {

CellShadown* PoolsCellShadown::GetObjectForType(const std::string& objectType, bool onlyPooled, bool isParent,
                                                bool isSuggest) {
  if (objectType != templateName) return nullptr;
  eng::SceneObject* obj = ReuseOrCopy(onlyPooled, templateName);
  if (!obj) return nullptr;
  if (isParent) obj->SetParent(&object());
  if (isSuggest) pooledObjectsSuggest.emplace_back(obj);
  return obj->GetComponent<CellShadown>();
}

void PoolsCellShadown::ToIdle(eng::SceneObject* obj) {
  Park(obj);
  // A ghost returned by PoolObject keeps its entry in pooledObjectsSuggest, so ResetSuggest can
  // bring the same object here again; two idle entries could lend one copy to two callers.
  effect_keeper::ListOnce(pooledObjects, obj);
}

void PoolsCellShadown::PoolObject(CellShadown* obj, float time) {
  if (!obj) return;
  if (time <= 0) {
    // This path goes through the name check of the other overload; the delayed one destroys the
    // copy without it.
    PoolObject(&obj->object(), false);
    return;
  }
  eng::ObjRef ref(&obj->object());
  eng::tw::DelayedCall(&object(), time, [ref] {
    if (auto* o = ref.get()) eng::Destroy(o);
  });
}

void PoolsCellShadown::PoolObject(eng::SceneObject* obj, bool isDestroy) {
  if (!obj || obj->name != templateName) return;
  if (isDestroy) eng::Destroy(obj);
  else ToIdle(obj);
}

void PoolsCellShadown::ResetSuggest() {
  auto shown = std::move(pooledObjectsSuggest);
  pooledObjectsSuggest.clear();
  for (auto& ref : shown)
    if (auto* o = ref.get()) ToIdle(o);
}

void PoolsCellShadown::PoolObjectChild() {
  for (auto* child : object().Children()) eng::Destroy(child);
  // Either list may refer to children just destroyed, so both are emptied with them.
  pooledObjects.clear();
  pooledObjectsSuggest.clear();
}

void PoolsCellShadown::PoolObject() {
  effect_keeper::DestroyAll(pooledObjects);
  pooledObjectsSuggest.clear();
}

}  // namespace effects
