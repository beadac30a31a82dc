/*
 * Builds a fresh copy of a named template on request and destroys it on return, at once or after a
 * delay.
 */
#include "effects/pools.h"

#include "platform/singleton.h"
#include "platform/tween.h"

namespace effects {

void Pools::OnCreate() { RegisterInstance(this, instance); }
void Pools::OnDestroyed() { UnregisterInstance(this, instance); }

eng::SceneObject* Pools::GetObjectForType(const std::string& name) {
  for (const auto& t : templates) {
    if (t.name != name || !t.build) continue;
    auto* obj = eng::Instantiate(t.build, &object());
    if (!obj) return nullptr;
    // PoolObject recognises a returned copy by this name; a renamed copy that matches no template
    // would be ignored there.
    obj->name = t.name;
    obj->SetActive(true);
    return obj;
  }
  return nullptr;
}

void Pools::PoolObject(eng::SceneObject* obj, float time) {
  if (!obj) return;
  bool known = false;
  for (const auto& t : templates) known = known || t.name == obj->name;
  if (!known) return;
  if (time <= 0) {
    eng::Destroy(obj);
    return;
  }
  // The delayed call holds a reference, not the raw pointer, because the object may be gone before
  // the time is up.
  eng::ObjRef ref(obj);
  eng::tw::DelayedCall(&object(), time, [ref] {
    if (auto* o = ref.get()) eng::Destroy(o);
  });
}

}  // namespace effects
