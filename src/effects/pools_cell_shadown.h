#pragma once
// Keeper of the jewel copies (CellShadown). Idle copies are reused, first in list first;
// ghost jewels now shown are also listed so ResetSuggest can take them all back.
#include <string>
#include <vector>

#include "effects/effect_keeper.h"

namespace effects {

class CellShadown;

class PoolsCellShadown : public EffectKeeper<PoolsCellShadown> {
 public:
  std::string templateName = "CellShadown";  // the template's object name
  // pooledObjects: idle
  std::vector<eng::ObjRef> pooledObjectsSuggest;  // ghost jewels shown

  // A copy (reused or new), or nullptr when objectType is not the template's name, or when
  // onlyPooled and none is idle. isParent: child of the keeper; isSuggest: listed as a ghost.
  CellShadown* GetObjectForType(const std::string& objectType, bool onlyPooled, bool isParent, bool isSuggest);
  // time 0: back to idle at once; otherwise destroyed after `time` seconds.
  void PoolObject(CellShadown* obj, float time);
  // Back to idle, or destroyed with isDestroy; objects not named like the template are ignored.
  void PoolObject(eng::SceneObject* obj, bool isDestroy);
  void ResetSuggest();     // every ghost jewel shown goes back to idle
  void PoolObjectChild();  // every child of the keeper destroyed, both lists emptied
  void PoolObject();       // idle copies destroyed, both lists emptied

 private:
  void ToIdle(eng::SceneObject* obj);
};

}  // namespace effects
