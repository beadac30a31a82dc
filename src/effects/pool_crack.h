#pragma once
// Keeper of the crack animations of the line highlight. Idle ones are reused, first in list
// first; the ones shown are listed so they can all be taken back or destroyed together.
#include <vector>

#include "effects/effect_keeper.h"

namespace effects {

class CrackController;

class PoolCrack : public EffectKeeper<PoolCrack> {
 public:
  // pooledObjects: idle
  std::vector<eng::ObjRef> currentObjects;  // shown

  // An active crack animation, listed as shown; nullptr when onlyPooled and none is idle.
  CrackController* GetObjectForType(bool onlyPooled, bool isParent);
  // Every shown crack animation destroyed (true) or made idle (false).
  void PoolObject(bool isDestroy);
  // Idle crack animations destroyed.
  void PoolObject();
};

}  // namespace effects
