#include "block/board_items/rocket.h"

#include <cmath>
#include <cstdlib>

#include "block/cells.h"
#include "block/data.h"
#include "block/manager.h"
#include "effects/sound_manager.h"
#include "platform/singleton.h"

namespace block {

// ------------------------------------------------------------------ Rocket

void Rocket::SetInvisible(int delta) {
  if (!PoolsRocket::instance || launched) return;
  if (delta == 0) PoolsRocket::instance->Launch(this);
  else PoolsRocket::instance->LaunchLater(this, static_cast<float>(std::abs(delta)) * 0.1f);
}

void Rocket::SetShake(bool shake) {
  if (shake == isShake) return;
  isShake = shake;
  wobble_.Kill();
  if (shake) {
    // Rotate counts in plain degrees, so 0 to 360 is the full turn, not the shortest way.
    wobble_ = eng::tw::Rotate(&object(), 360.0f, 2.0f).SetLoops(-1, eng::tw::LoopType::Yoyo);
  } else {
    object().SetLocalRotation(0);
  }
}

// ------------------------------------------------------------------ RocketFly

void RocketFly::Fly() {
  const bool vertical = Vertical(ZRocket);
  reached_ = (vertical ? IRocket : JRocket) - Step(ZRocket);
  const eng::Vec3 p = object().Position();
  eng::Vec3 to = p;
  switch (ZRocket) {
    case 0: to.y = PoolsRocket::FLY_END_UP; break;
    case 1: to.x = PoolsRocket::FLY_END_LEFT; break;
    case 2: to.y = PoolsRocket::FLY_END_DOWN; break;
    default: to.x = PoolsRocket::FLY_END_RIGHT; break;
  }
  eng::tw::Move(&object(), to, PoolsRocket::FLY_TIME)
      .SetRealtime()
      .OnUpdate([this] { ClearCells(); })
      .OnComplete([this] {
        ClearCells();  // the end of the line, whatever the last step carried it over
        Land();
      });
}

void RocketFly::ClearCells() {
  const bool vertical = Vertical(ZRocket);
  const eng::Vec3 p = object().Position();
  PCurrent = vertical ? Data::RoundHalfEven((p.y - Data::B_BOT) / Data::DISTANCE_BLOCK)
                      : Data::RoundHalfEven((p.x - Data::B_LEFT) / Data::DISTANCE_BLOCK);
  const int step = Step(ZRocket);
  while ((PCurrent - reached_) * step > 0) {
    reached_ += step;
    if (reached_ < 0 || reached_ >= Data::MATRIX_N) continue;
    // A rocket met here is launched at once from inside this call (its clear has delta 0).
    eng::Required(Cells::instance).EatCells(vertical ? reached_ : IRocket, vertical ? JRocket : reached_);
    PPre = reached_;
  }
}

void RocketFly::Land() {
  eng::tw::Kill(&object());
  if (PoolsRocket::instance) PoolsRocket::instance->FlierLanded(this);
  else eng::Destroy(&object());
}

// ------------------------------------------------------------------ PoolsRocket

Rocket* PoolsRocket::Create(int i, int j, eng::Vec3 cellWorld) {
  Rocket* rocket = PlaceCopy<Rocket>(rocketTemplate, cellWorld, 0.3f);
  if (!rocket) return nullptr;
  rocket->IRocket = i;
  rocket->JRocket = j;
  eng::tw::Scale(&rocket->object(), Data::scaleBlockTypeGame, 0.5f).SetEase(eng::tw::Ease::OutBack);
  pooledObjects.Add(rocket);
  return rocket;
}

void PoolsRocket::Effect(int i, int j, bool isShake) {
  ShakeFirstOn(pooledObjects, i, j, isShake, [](const Rocket& r) { return !r.launched; });
}

void PoolsRocket::PoolObject() { pooledObjects.DestroyAll(); }

void PoolsRocket::LaunchLater(Rocket* rocket, float delay) {
  ++pendingLaunches;
  eng::ObjRef ref(&rocket->object());
  // Owned by the keeper, not the rocket: the count must come down even if the rocket goes.
  eng::tw::DelayedCall(&object(), delay, [this, ref] {
    --pendingLaunches;
    auto* o = ref.get();
    if (Rocket* r = o ? o->GetComponent<Rocket>() : nullptr; r && !r->launched) Launch(r);
    else if (!InFlight()) AllLanded();
  });
}

void PoolsRocket::Launch(Rocket* rocket) {
  if (!rocket || rocket->launched || rocket->object().IsDestroyed()) return;
  rocket->launched = true;
  effects::SoundManager::PlaySound("RocketsFlight", 0.6f);
  const eng::Vec3 p = rocket->object().Position();
  const float cellZ = p.z + 0.3f;
  for (int z = 0; z < 4 && flyTemplate; ++z) {
    eng::SceneObject* obj = eng::Instantiate(flyTemplate, &object());
    RocketFly* fly = obj ? obj->GetComponent<RocketFly>() : nullptr;
    if (!fly) continue;
    obj->SetPosition({p.x, p.y, cellZ - 4.0f});
    obj->SetLocalScale(Data::scaleBlockTypeGame);
    obj->SetLocalRotation(static_cast<float>(z) * 90.0f);
    fly->IRocket = rocket->IRocket;
    fly->JRocket = rocket->JRocket;
    fly->ZRocket = z;
    rocketFlyObjects.Add(fly);
    fly->Fly();
  }
  pooledObjects.Remove(rocket);
  eng::tw::Kill(&rocket->object());
  eng::Destroy(&rocket->object());
  if (!InFlight()) AllLanded();  // no flier could be made: nothing may wait for a landing
}

void PoolsRocket::FlierLanded(RocketFly* fly) {
  rocketFlyObjects.Remove(fly);
  eng::Destroy(&fly->object());
  if (!InFlight()) AllLanded();
}

void PoolsRocket::AllLanded() {
  Data::isHaveRocketFly = false;
  // A game that ended meanwhile (bomb, clock, revive offer) has nothing left to check: the
  // check would offer the revive or end the game a second time.
  if (Data::isGameOver || !Manager::instance) return;
  Manager::instance->CheckAbilitiContinue();
}

}  // namespace block
