#pragma once
// Keeper of the named effect templates ("0".."5" bursts, "Suggest", "Explosive"): every
// request makes a new copy, every return destroys it.
#include <string>
#include <vector>

#include "platform/scene.h"

namespace effects {

class Pools : public eng::Component {
 public:
  static inline Pools* instance = nullptr;

  struct NamedTemplate {
    std::string name;  // the template's object name
    eng::Template build;
  };
  std::vector<NamedTemplate> templates;  // set by the scene

  void OnCreate() override;
  void OnDestroyed() override;
  // A new active copy of the first template named `name`, child of the keeper, named like
  // the template; nullptr when no template has that name.
  eng::SceneObject* GetObjectForType(const std::string& name);
  // Destroys the object after `time` seconds (at once for 0), if it is named like a template.
  void PoolObject(eng::SceneObject* obj, float time);
};

}  // namespace effects
