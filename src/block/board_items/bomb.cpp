/*
 * Keeps the bombs on the board: PoolsBomb creates, lists and removes them, while each Bomb shows
 * its counter and wobbles on request. Removal marks a bomb with IsEat at once and destroys it when
 * its delay is up. An explosion clears the whole list.
 */
#include "block/board_items/bomb.h"

#include <string>

#include "effects/pools.h"
#include "effects/sound_manager.h"
#include "platform/random.h"

namespace block {

void Bomb::OnCreate() {
  if (auto* label = object().FindChild("Count")) txtCount = label->text();
}

void Bomb::ShowCount() {
  if (txtCount) txtCount->text = std::to_string(Count);
}

void Bomb::SetShake(bool shake) {
  if (shake == isShake) return;  // a cell in a highlighted row and column asks twice
  isShake = shake;
  wobble_.Kill();
  if (shake) {
    const float rise = eng::rng::Range(0.05f, 0.08f);
    const float time = eng::rng::Range(0.5f, 0.8f);
    wobble_ = eng::tw::LocalMoveY(&object(), localPos.y + rise, time)
                  .SetEase(eng::tw::Ease::OutBounce)
                  .SetLoops(-1, eng::tw::LoopType::Yoyo);
  } else {
    // Killing the wobble leaves the bomb wherever it was, so it is put back at the resting place
    // Create stored.
    object().SetLocalPosition(localPos);
  }
}

Bomb* PoolsBomb::Create(int i, int j, int count, eng::Vec3 cellWorld) {
  Bomb* bomb = PlaceCopy<Bomb>(bombTemplate, cellWorld, 0.1f);
  if (!bomb) return nullptr;
  bomb->IBomb = i;
  bomb->JBomb = j;
  // Read after the copy is placed, since SetShake measures from it and returns to it.
  bomb->localPos = bomb->object().LocalPosition();
  bomb->IsEat = false;
  bomb->Count = count;
  bomb->ShowCount();
  listBomb.Add(bomb);
  return bomb;
}

void PoolsBomb::Effect(int i, int j, bool isShake) {
  ShakeFirstOn(listBomb, i, j, isShake, [](const Bomb& b) { return !b.IsEat; });
}

void PoolsBomb::PoolObject(Bomb* bomb, float time) {
  if (!bomb) return;
  bomb->IsEat = true;  // never stepped again, even while its wave is still on its way
  // The bomb may be destroyed during the delay, so the callback holds a reference it can test
  // instead of a raw pointer.
  eng::ObjRef ref(&bomb->object());
  auto remove = [this, ref] {
    auto* o = ref.get();
    Bomb* b = o ? o->GetComponent<Bomb>() : nullptr;
    if (!b || !listBomb.Remove(b)) return;  // already gone (explosion, game over)
    effects::SoundManager::PlaySound("boomEat", 1.0f);
    eng::Destroy(o);
  };
  if (time <= 0) remove();
  else eng::tw::DelayedCall(&object(), time, remove);
}

void PoolsBomb::PoolObject() { listBomb.DestroyAll(); }

void PoolsBomb::Explode(Bomb* bomb) {
  if (!bomb) return;
  if (bomb->txtCount) bomb->txtCount->visible = false;
  if (effects::Pools::instance) {
    if (auto* fx = effects::Pools::instance->GetObjectForType("Explosive")) {
      const eng::Vec3 p = bomb->object().Position();
      fx->SetPosition({p.x, p.y, p.z - 0.1f});
      effects::Pools::instance->PoolObject(fx, 0.7f);
    }
  }
  // Destroys the listed bombs, so `bomb` must not be used after this.
  PoolObject();
}

}  // namespace block
