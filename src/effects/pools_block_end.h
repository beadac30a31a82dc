#pragma once
// Keeper of the dead blocks of the game-over effect: a new one per request, listed in
// pooledObjects while shown, all destroyed together when the game-over panel opens.
#include "effects/effect_keeper.h"

namespace effects {

class BlockEndGame;

class PoolsBlockEnd : public EffectKeeper<PoolsBlockEnd> {
 public:
  BlockEndGame* GetObjectForType();
  void PoolObject();  // every listed dead block destroyed
};

}  // namespace effects
