#pragma once
// Keeper of the crack animations of the line highlight. Idle ones are reused, first in list
// first; the ones shown are listed so they can all be taken back or destroyed together.
#include <vector>

#include "platform/scene.h"

class CrackController;

class PoolCrack : public eng::Component {
 public:
  static inline PoolCrack* instance = nullptr;

  eng::Template objectTemplate;  // set by the scene
  std::vector<eng::ObjRef> pooledObjects;   // idle
  std::vector<eng::ObjRef> currentObjects;  // shown

  void OnCreate() override;
  void OnDestroyed() override;

  // An active crack animation, listed as shown; nullptr when onlyPooled and none is idle.
  CrackController* GetObjectForType(bool onlyPooled, bool isParent);
  // Every shown crack animation destroyed (true) or made idle (false).
  void PoolObject(bool isDestroy);
  // Idle crack animations destroyed.
  void PoolObject();
};
