#pragma once
// Keeper of the sound-effect players; lives for the whole process. Idle players are reused.
// audioClips maps a clip name to the clip of the resource folder "Sounds".
#include <map>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace effects {

class Sound;

class PoolsSound : public eng::Component {
 public:
  static inline PoolsSound* instance = nullptr;

  std::vector<eng::ObjRef> pooledObjects;         // idle players
  std::map<std::string, std::string> audioClips;  // name -> "Sounds/<name>"

  void OnCreate() override;
  void OnDestroyed() override;
  Sound* GetObject();         // an idle or new player, child of the keeper, active
  void PoolObject(Sound* s);  // back to idle
  // Makes the keeper when there is none yet (a second one would destroy itself anyway).
  static void Ensure();
};

}  // namespace effects
