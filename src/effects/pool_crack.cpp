/*
 * Hands out crack animations and takes them back in bulk, moving references between the shown list
 * and the idle one.
 */
#include "effects/pool_crack.h"

#include "effects/crack_controller.h"

namespace effects {

CrackController* PoolCrack::GetObjectForType(bool onlyPooled, bool isParent) {
  eng::SceneObject* obj = ReuseOrCopy(onlyPooled);
  if (!obj) return nullptr;
  if (isParent) obj->SetParent(&object());
  currentObjects.emplace_back(obj);
  return obj->GetComponent<CrackController>();
}

void PoolCrack::PoolObject(bool isDestroy) {
  // Moved out and emptied first, so the loop walks its own list and currentObjects keeps nothing
  // already handed back.
  auto shown = std::move(currentObjects);
  currentObjects.clear();
  for (auto& ref : shown) {
    auto* o = ref.get();
    if (!o) continue;
    if (isDestroy) {
      eng::Destroy(o);
    } else {
      Park(o);
      pooledObjects.push_back(ref);
    }
  }
}

void PoolCrack::PoolObject() { effect_keeper::DestroyAll(pooledObjects); }

}  // namespace effects
