/*
 * Moves the rig by a fresh random offset on every routine step, scaled by the curve, and puts it
 * back when the last shake ends. Each Start adds a routine; running_ counts them and all share
 * rest_.
 */
#include "effects/shake.h"

#include <cmath>
#include <memory>

#include "effects/effect_settings.h"
#include "platform/camera.h"
#include "platform/haptics.h"
#include "platform/routine.h"
#include "platform/singleton.h"

namespace effects {

void Shake::OnCreate() {
  RegisterInstance(this, instance);
  // The default strength fades from 0.12 at t = 0 through 0.03 at t = 0.5 to 0 at t = 1.
  if (!curve) curve = [](float t) { return 0.12f * (1.0f - t) * (1.0f - t); };
}

void Shake::OnDestroyed() {
  // Comes before unregistering, since the test reads instance.
  if (instance == this && drivesCamera) eng::camera::SetOffset({0, 0, 0});
  UnregisterInstance(this, instance);
}

void Shake::ShakeScreen() {
  if (instance) instance->Start();
}

eng::Vec3 Shake::RandomInUnitSphere() {
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  // Draws from the cube that fall outside the sphere are repeated, which favours no direction;
  // about half of them pass.
  for (;;) {
    eng::Vec3 p{d(random_), d(random_), d(random_)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

void Shake::Apply(eng::Vec3 position) {
  object().SetPosition(position);
  if (drivesCamera) eng::camera::SetOffset({position.x, position.y, 0});
}

void Shake::Start() {
  eng::haptics::HeavyImpact();
  if (EffectSettings::reduceMotion) return;  // the impact is felt, the screen stays still
  // Only the first shake reads the position; a later one would take a displaced rig for the rest
  // position.
  if (running_ == 0) rest_ = object().Position();
  ++running_;
  auto elapsed = std::make_shared<float>(0.0f);
  eng::StartRoutine(&object(), [this, elapsed](float dt) {
    *elapsed += dt;
    if (*elapsed >= duration) {
      if (--running_ == 0) Apply(rest_);
      return false;
    }
    const float strength = curve ? curve(*elapsed / duration) : 0.0f;
    Apply(rest_ + RandomInUnitSphere() * strength);
    return true;
  });
}

}  // namespace effects
