/*
 * Instantiates a fresh dead block under the keeper for each request and lists it, so that
 * PoolObject can destroy those still alive and empty the list.
 */
#include "block_ui/effects/pools_block_end.h"

#include "block/singleton.h"
#include "block_ui/effects/block_end_game.h"

void PoolsBlockEnd::OnCreate() { RegisterInstance(this, instance); }
void PoolsBlockEnd::OnDestroyed() { UnregisterInstance(this, instance); }

BlockEndGame* PoolsBlockEnd::GetObjectForType() {
  if (!objectTemplate) return nullptr;
  auto* obj = eng::Instantiate(objectTemplate, &object());
  if (!obj) return nullptr;
  pooledObjects.emplace_back(obj);
  // Null if the template has no BlockEndGame; the object is already listed, so it still gets
  // destroyed.
  return obj->GetComponent<BlockEndGame>();
}

void PoolsBlockEnd::PoolObject() {
  for (auto& ref : pooledObjects)
    if (auto* o = ref.get()) eng::Destroy(o);
  pooledObjects.clear();
}
