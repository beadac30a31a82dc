#pragma once
// Screen shake. Lives on the camera rig of the game scene: shaking moves the rig and, through
// it, the camera, so the scene's world positions stay where the game logic expects them.
// ShakeScreen() gives a heavy haptic pulse and shakes for `duration` seconds with the
// strength `curve` gives over normalised time.
//
// Shakes started while another is running share its rest position, so however they overlap
// the rig ends exactly where it was before the first one.
#include <functional>
#include <random>

#include "platform/scene.h"

namespace effects {

class Shake : public eng::Component {
 public:
  static inline Shake* instance = nullptr;

  float duration = 1.0f;
  std::function<float(float t)> curve;  // strength in world units at normalised time t
  bool drivesCamera = true;             // mirror the rig's offset into the camera

  static void ShakeScreen();  // on the scene's instance; nothing without one

  void OnCreate() override;
  void OnDestroyed() override;
  int Running() const { return running_; }

 private:
  void Start();
  void Apply(eng::Vec3 position);
  eng::Vec3 RandomInUnitSphere();

  int running_ = 0;
  eng::Vec3 rest_{};
  // Cosmetic randomness of its own: a per-frame draw from the game's source would make the
  // pieces dealt depend on the frame rate.
  std::minstd_rand random_{12345};
};

}  // namespace effects
