#pragma once
// Keeper of the dead blocks of the game-over effect: a new one per request, all destroyed
// together when the game-over panel opens.
#include <vector>

#include "platform/scene.h"

class BlockEndGame;

class PoolsBlockEnd : public eng::Component {
 public:
  static inline PoolsBlockEnd* instance = nullptr;

  eng::Template objectTemplate;  // set by the scene
  std::vector<eng::ObjRef> pooledObjects;  // shown

  void OnCreate() override;
  void OnDestroyed() override;
  BlockEndGame* GetObjectForType();
  void PoolObject();  // every listed dead block destroyed
};
