#pragma once
// What the effect keepers share. Each is the one keeper of its kind in the scene (a second copy
// destroys its own object), copies its objects from a template the scene sets, and lists them
// in pooledObjects: the idle ones waiting to be reused, first in list first, or for a keeper
// that never reuses, the ones shown. A listed object that someone else destroyed is skipped.
// Which objects go back to idle, and when, is each keeper's own rule.
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/singleton.h"

namespace effects {

namespace effect_keeper {

// The first listed object still alive, taken off the front of the list together with the dead
// ones before it; nullptr when none is left.
eng::SceneObject* TakeFirstLive(std::vector<eng::ObjRef>& list);
// Every listed object still alive destroyed; the list emptied.
void DestroyAll(std::vector<eng::ObjRef>& list);
// Lists the object unless it is listed already, so one handed back twice is not taken out twice.
void ListOnce(std::vector<eng::ObjRef>& list, eng::SceneObject* obj);

}  // namespace effect_keeper

template <class Self>
class EffectKeeper : public eng::Component {
 public:
  static inline Self* instance = nullptr;

  eng::Template objectTemplate;            // set by the scene
  std::vector<eng::ObjRef> pooledObjects;  // see above

  void OnCreate() override { RegisterInstance(static_cast<Self*>(this), instance); }
  void OnDestroyed() override { UnregisterInstance(static_cast<Self*>(this), instance); }

 protected:
  // The first idle object, active again and on its own; otherwise, unless onlyPooled, a new
  // copy of the template, renamed to copyName when one is given. nullptr when neither can be had.
  eng::SceneObject* ReuseOrCopy(bool onlyPooled, const std::string& copyName = {}) {
    if (eng::SceneObject* obj = effect_keeper::TakeFirstLive(pooledObjects)) {
      obj->SetParent(nullptr);
      obj->SetActive(true);
      return obj;
    }
    if (onlyPooled || !objectTemplate) return nullptr;
    eng::SceneObject* obj = eng::Instantiate(objectTemplate, nullptr);
    if (obj && !copyName.empty()) obj->name = copyName;
    return obj;
  }

  // Made idle: hidden and parked under the keeper (not yet listed).
  void Park(eng::SceneObject* obj) {
    obj->SetActive(false);
    obj->SetParent(&this->object());
  }
};

}  // namespace effects
