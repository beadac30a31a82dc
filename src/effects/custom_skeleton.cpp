#include "effects/custom_skeleton.h"

#include <limits>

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

double CustomSkeleton::Advance() {
  // A frozen or finished animation stays where it is (and banks no time meanwhile).
  if (!skeleton || timeInterval <= 0 || skeleton->freeze || skeleton->Finished())
    return std::numeric_limits<double>::infinity();
  accumulator_ += eng::time::DeltaTime();
  if (accumulator_ >= timeInterval) {
    // Whole steps only: a long frame spends several at once.
    const int n = static_cast<int>(accumulator_ / timeInterval);
    Step(static_cast<float>(n) * timeInterval);
    accumulator_ -= static_cast<float>(n) * timeInterval;
  }
  if (skeleton->Finished()) return std::numeric_limits<double>::infinity();
  return timeInterval - accumulator_;  // the next step's pose is the next change
}

void CustomSkeleton::Step(float seconds) {
  skeleton->Step(seconds);
  ++steps_;
}

}  // namespace effects
