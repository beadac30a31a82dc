#include "effects/custom_skeleton.h"

#include "platform/app.h"
#include "platform/time.h"

namespace effects {

void CustomSkeleton::OnFirstFrame() {
  if (!skeleton) skeleton = object().GetComponent<eng::SkeletonPlayer>();
  if (!skeleton) return;
  // The runtime stops advancing it on its own; the pose it has is kept while the object is
  // disabled (pooled), so it carries on from there when shown again.
  skeleton->manualStepping = true;
  Step(accumulator_);  // pose at once
}

void CustomSkeleton::OnFrame() {
  // A frozen or finished animation stays where it is (and banks no time meanwhile).
  if (!skeleton || timeInterval <= 0 || skeleton->freeze || skeleton->Finished()) return;
  eng::app::RequestFrame();  // a playing animation keeps the frame loop going
  accumulator_ += eng::time::DeltaTime();
  if (accumulator_ < timeInterval) return;
  // Whole steps only: a long frame spends several at once.
  const int n = static_cast<int>(accumulator_ / timeInterval);
  Step(static_cast<float>(n) * timeInterval);
  accumulator_ -= static_cast<float>(n) * timeInterval;
}

void CustomSkeleton::Step(float seconds) {
  skeleton->Step(seconds);
  ++steps_;
}

}  // namespace effects
