#pragma once
// The passing light: a diagonal band of light that sweeps the board from the top left to the
// bottom right and shows only over the jewels (it is drawn inside the cells' sprite masks,
// which are switched on for the length of a sweep). First sweep 4 s after the scene starts,
// then one every 15 s, each lasting 4 s. A jewel placed during a sweep waits for the next.
#include "platform/scene.h"
#include "platform/tween.h"

namespace block_ui {

class FlashLight : public eng::Component {
 public:
  static constexpr float FIRST_DELAY = 4.0f;
  static constexpr float REPEAT = 15.0f;
  static constexpr float SWEEP = 4.0f;
  static constexpr eng::Vec3 START{-4.72f, 5.48f, -1.1f};
  static constexpr eng::Vec3 END{4.42f, -3.66f, -1.1f};

  eng::ObjRef light;  // the light's sprite object (set by the scene)

  void OnFirstFrame() override;
  void LaunchProjectile();
  int Sweeps() const { return sweeps_; }

 private:
  void Schedule(float delay);
  int sweeps_ = 0;
};

namespace flash_light {
// The light object (drawn inside masks only) and its driver, at the start point.
FlashLight* Build(eng::SceneObject* parent = nullptr);
}  // namespace flash_light

}  // namespace block_ui
