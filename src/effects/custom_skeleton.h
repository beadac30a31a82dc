#pragma once
// Skeletal animations stepped at a fixed rate (24 steps per second by default) instead of
// every frame, so their motion looks the same on every device. CustomSkeleton drives a
// world-space animation, CustomSkeletonUI an interface one; both take the stepping over from
// the runtime (here one player draws both kinds, so letting it advance as well would run the
// animation twice as fast).
//
// Time is banked every frame and spent in whole steps: each step advances the animation by
// exactly timeInterval, so the animation keeps real time and never runs ahead of it.
#include "platform/scene.h"
#include "platform/skeleton.h"

namespace effects {

class CustomSkeleton : public eng::Animation {
 public:
  // On its own object or a child (set by the scene's builder, or found on the same object),
  // so it lives and dies with this component's object.
  eng::SkeletonPlayer* skeleton = nullptr;
  float timeInterval = 0.041666668f;

  void OnFirstFrame() override;
  // Banks the frame's time and spends whole steps; the loop sleeps until the next step is due.
  double Advance() override;
  float Accumulator() const { return accumulator_; }
  int Steps() const { return steps_; }

 private:
  void Step(float seconds);
  float accumulator_ = 0;
  int steps_ = 0;
};

class CustomSkeletonUI : public CustomSkeleton {};

}  // namespace effects
