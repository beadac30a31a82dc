/*
 * Builds one dead block per request and lists each, so that a single call can destroy them all
 * together.
 */
#include "effects/pools_block_end.h"

#include "effects/block_end_game.h"

namespace effects {

BlockEndGame* PoolsBlockEnd::GetObjectForType() {
  if (!objectTemplate) return nullptr;
  auto* obj = eng::Instantiate(objectTemplate, &object());
  if (!obj) return nullptr;
  pooledObjects.emplace_back(obj);
  return obj->GetComponent<BlockEndGame>();
}

void PoolsBlockEnd::PoolObject() { effect_keeper::DestroyAll(pooledObjects); }

}  // namespace effects
