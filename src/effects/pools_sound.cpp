/*
 * Keeps sound players for reuse: GetObject takes an idle one or builds one, and PoolObject
 * switches it off and lists it again. The clip table is filled once, when the keeper registers.
 */
#include "effects/pools_sound.h"

#include "effects/effect_keeper.h"
#include "effects/sound.h"
#include "platform/resources.h"
#include "platform/singleton.h"

namespace effects {

void PoolsSound::OnCreate() {
  object().KeepAcrossScenes();
  // A keeper that fails to register stops here and gets no clip table.
  if (!RegisterInstance(this, instance)) return;
  for (const auto& name : eng::resources::AllClips("Sounds")) audioClips[name] = "Sounds/" + name;
}

void PoolsSound::OnDestroyed() { UnregisterInstance(this, instance); }

Sound* PoolsSound::GetObject() {
  eng::SceneObject* obj = effect_keeper::TakeFirstLive(pooledObjects);
  if (!obj) {
    obj = eng::CreateObject("Sound", &object());
    obj->AddComponent<Sound>();
  }
  // Needed for reused players, which PoolObject switched off.
  obj->SetActive(true);
  return obj->GetComponent<Sound>();
}

void PoolsSound::PoolObject(Sound* s) {
  if (!s) return;
  s->object().SetActive(false);
  effect_keeper::ListOnce(pooledObjects, &s->object());
}

void PoolsSound::Ensure() {
  if (instance) return;
  eng::CreateObject("PoolsSound")->AddComponent<PoolsSound>();
}

}  // namespace effects
