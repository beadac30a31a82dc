/*
 * List handling shared by the effect keepers, built on references that give null once their object
 * is destroyed, so dead entries are skipped.
 */
#include "effects/effect_keeper.h"

namespace effects {

namespace effect_keeper {

eng::SceneObject* TakeFirstLive(std::vector<eng::ObjRef>& list) {
  eng::SceneObject* obj = nullptr;
  while (!list.empty() && !obj) {
    // The front entry is erased whether dead or alive, so the list shrinks on each pass and the
    // loop must end.
    obj = list.front().get();
    list.erase(list.begin());
  }
  return obj;
}

void DestroyAll(std::vector<eng::ObjRef>& list) {
  for (auto& ref : list)
    if (auto* o = ref.get()) eng::Destroy(o);
  list.clear();
}

void ListOnce(std::vector<eng::ObjRef>& list, eng::SceneObject* obj) {
  for (auto& ref : list)
    if (ref.get() == obj) return;
  list.emplace_back(obj);
}

}  // namespace effect_keeper

}  // namespace effects
