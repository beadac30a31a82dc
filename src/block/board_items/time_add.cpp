/*
 * Puts extra-time markers on the board and takes them off again, either at once or by a flight
 * that pays their seconds to the clock. A marker joins the list on creation and stays there
 * through its wait and its flight, until Remove. The released flag lets it be handed over only
 * once, so its seconds cannot be granted twice.
 */
#include "block/board_items/time_add.h"

#include <cmath>
#include <string>

#include "block/hooks.h"
#include "effects/sound_manager.h"

namespace block {

void TimeAdd::OnCreate() {
  if (auto* label = object().FindChild("Count")) txtCount = label->text();
}

void TimeAdd::ShowCount() {
  if (txtCount) txtCount->text = std::to_string(Count);
}

// The early return keeps repeated highlight calls from restarting the swing. A killed tween leaves
// the marker at the tilt it had reached, so switching off also turns it back to 0.
void TimeAdd::SetShake(bool shake) {
  if (shake == isShake) return;
  isShake = shake;
  wobble_.Kill();
  if (shake) wobble_ = eng::tw::Rotate(&object(), 30.0f, 0.5f).SetLoops(-1, eng::tw::LoopType::Yoyo);
  else object().SetLocalRotation(0);
}

TimeAdd* PoolAddTime::Create(int i, int j, int time, eng::Vec3 cellWorld) {
  TimeAdd* marker = PlaceCopy<TimeAdd>(addTimeTemplate, cellWorld, 0.3f);
  if (!marker) return nullptr;
  marker->IAddTime = i;
  marker->JAddTime = j;
  marker->IsEat = false;
  marker->Count = time;
  marker->ShowCount();
  listAddTime.Add(marker);
  return marker;
}

// An eaten marker can still stand on its cell while it waits for its flight; the test keeps the
// highlight from shaking it.
void PoolAddTime::Effect(int i, int j, bool isShake) {
  ShakeFirstOn(listAddTime, i, j, isShake, [](const TimeAdd& m) { return !m.IsEat; });
}

void PoolAddTime::PoolObject(TimeAdd* marker, float time) {
  if (!marker || marker->isReleased) return;
  marker->isReleased = true;
  marker->IsEat = true;  // its number stops counting down at once
  if (time <= 0) {
    Remove(marker);
    return;
  }
  eng::SceneObject* obj = &marker->object();
  eng::tw::DelayedCall(obj, time, [this, obj] {
    if (TimeAdd* m = obj->GetComponent<TimeAdd>()) FlyToClock(m);
  });
}

void PoolAddTime::FlyToClock(TimeAdd* marker) {
  eng::SceneObject* obj = &marker->object();
  marker->SetShake(false);
  const eng::Vec3 up = obj->Position() + eng::Vec3{0, 0.5f, 0};
  const eng::Vec3 target = ClockPoint();
  const eng::Vec3 d = target - up;
  // Measured from the raised point: a distance of 5 gives a 0.5 s flight, so arrival comes 0.5 +
  // 0.2 + 0.5 = 1.2 s after the start.
  const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  auto seq = eng::tw::NewSequence(obj);
  seq.Append(eng::tw::Move(obj, up, 0.5f).SetEase(eng::tw::Ease::OutBounce))
      .AppendInterval(0.2f)
      .Append(eng::tw::Move(obj, target, 0.1f * distance))
      .AppendCallback([this, obj] {
        TimeAdd* m = obj->GetComponent<TimeAdd>();
        if (!m) return;
        // Granted before Remove, which destroys the marker that holds Count.
        Hooks().clockAddTime(m->Count);
        Remove(m);
      });
  seq->SetRealtime();
}

eng::Vec3 PoolAddTime::ClockPoint() {
  // The clock's icon when the timed mode's clock is on screen; otherwise its usual place.
  if (const eng::SceneObject* icon = eng::Find("ClockIcon")) {
    const eng::Vec3 p = icon->Position();
    return {p.x, p.y, CLOCK_POINT.z};
  }
  return CLOCK_POINT;
}

void PoolAddTime::PoolObject() { listAddTime.DestroyAll(); }

void PoolAddTime::Remove(TimeAdd* marker) {
  if (!marker) return;
  listAddTime.Remove(marker);
  effects::SoundManager::PlaySound("appear", 1.0f);
  eng::Destroy(&marker->object());  // its flight and wobble die with it
}

}  // namespace block
