/*
 * Lends out crack animations and takes them back, moving each reference between an idle list and a
 * shown list. GetObjectForType prefers an idle object and instantiates the template only when none
 * is left and the caller allows it.
 */
#include "block_ui/effects/pool_crack.h"

#include "block/singleton.h"
#include "block_ui/effects/crack_controller.h"

void PoolCrack::OnCreate() { RegisterInstance(this, instance); }
void PoolCrack::OnDestroyed() { UnregisterInstance(this, instance); }

CrackController* PoolCrack::GetObjectForType(bool onlyPooled, bool isParent) {
  eng::SceneObject* obj = nullptr;
  // A reference whose object has been destroyed yields null and is dropped, and the search goes on
  // to the next one.
  while (!pooledObjects.empty() && !obj) {
    obj = pooledObjects.front().get();
    pooledObjects.erase(pooledObjects.begin());
  }
  if (obj) {
    obj->SetParent(nullptr);
    obj->SetActive(true);
  } else {
    if (onlyPooled || !objectTemplate) return nullptr;
    obj = eng::Instantiate(objectTemplate, nullptr);
    if (!obj) return nullptr;
  }
  if (isParent) obj->SetParent(&object());
  currentObjects.emplace_back(obj);
  return obj->GetComponent<CrackController>();
}

void PoolCrack::PoolObject(bool isDestroy) {
  auto shown = std::move(currentObjects);
  currentObjects.clear();
  for (auto& ref : shown) {
    auto* o = ref.get();
    if (!o) continue;
    if (isDestroy) {
      eng::Destroy(o);
    } else {
      o->SetActive(false);
      // Idle objects are parented to the keeper, whatever parent they had while shown.
      o->SetParent(&object());
      pooledObjects.push_back(ref);
    }
  }
}

void PoolCrack::PoolObject() {
  for (auto& ref : pooledObjects)
    if (auto* o = ref.get()) eng::Destroy(o);
  pooledObjects.clear();
}
