// The skeleton player: one track of named animations, each a duration and a pose function.
#include "platform/skeleton.h"

#include <cmath>
#include <limits>
#include <map>

#include "platform/app.h"
#include "platform/log.h"
#include "platform/time.h"

namespace eng {
namespace {
// Skeletons live in a registry by name, and a player keeps only names, looking its data up again
// at each use. OnCreate builds the skeleton's parts on the player's object, SetAnimation poses it
// at time zero, and Step moves the clock on, poses again and reports completion. Advance feeds
// Step the frame's time unless the player is frozen, finished, idle or stepped by hand.
std::map<std::string, SkeletonData>& Registry() {
  static std::map<std::string, SkeletonData> r;
  return r;
}
const SkeletonAnimation* FindAnimation(const std::string& skeleton, const std::string& name) {
  const SkeletonData* d = FindSkeleton(skeleton);
  if (!d) return nullptr;
  for (const auto& a : d->animations)
    if (a.name == name) return &a;
  return nullptr;
}
}  // namespace

void RegisterSkeleton(SkeletonData data) {
  std::string name = data.name;
  // Registering a name again replaces its data, which players pick up at their next lookup.
  Registry()[name] = std::move(data);
}

const SkeletonData* FindSkeleton(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}

SkeletonPlayer::SkeletonPlayer(std::string skeletonName) : skeleton_(std::move(skeletonName)) {}

void SkeletonPlayer::OnCreate() {
  const SkeletonData* d = FindSkeleton(skeleton_);
  if (!d) {
    if (!skeleton_.empty()) log::Warning("Skeleton " + skeleton_ + " is not registered");
    return;
  }
  if (d->build) d->build(object());
}

double SkeletonPlayer::Advance() {
  // Frozen, finished or stepped by a driver of its own: nothing to do here.
  if (freeze || manualStepping || finished_ || current_.empty()) return std::numeric_limits<double>::infinity();
  Step(time::DeltaTime());
  return 0;
}

void SkeletonPlayer::SetAnimation(int track, const std::string& animation, bool loop) {
  if (track != 0) {
    log::Warning("SkeletonPlayer: only track 0 exists");
    return;
  }
  const SkeletonAnimation* a = FindAnimation(skeleton_, animation);
  // An unknown name returns before any state changes, so the current animation plays on.
  if (!a) {
    log::Warning("Skeleton " + skeleton_ + " has no animation " + animation);
    return;
  }
  current_ = animation;
  loop_ = loop;
  // Naming the animation already playing restarts it from zero.
  t_ = 0;
  finished_ = false;
  if (a->pose) a->pose(object(), 0);
}

float SkeletonPlayer::CurrentDuration() const {
  const SkeletonAnimation* a = FindAnimation(skeleton_, current_);
  return a ? a->duration : 0.0f;
}

void SkeletonPlayer::Step(float seconds) {
  if (finished_ || current_.empty()) return;
  const SkeletonAnimation* a = FindAnimation(skeleton_, current_);
  if (!a) return;
  const std::string name = current_;  // the completion handler may start another animation
  // A negative step or time scale counts as zero, so the clock never runs backwards.
  t_ += std::max(0.0f, seconds * timeScale);
  // The floor keeps a zero duration from reaching fmod, which would give NaN.
  const float d = std::max(a->duration, 1e-4f);
  if (t_ < d) {
    if (a->pose) a->pose(object(), t_);
    return;
  }
  if (loop_) {
    // The overshoot carries over: with a duration of 1, a clock at 0.9 stepped by 0.25 reaches
    // 1.15 and goes on from 0.15.
    t_ = std::fmod(t_, d);
    if (a->pose) a->pose(object(), t_);
  } else {
    t_ = a->duration;
    // Set before the handler below, whose SetAnimation call clears it again; set afterwards, it
    // would stop the new animation.
    finished_ = true;
    if (a->pose) a->pose(object(), t_);
  }
  // Loops report here too, but once per step, even when a long step spans several rounds.
  if (onComplete) onComplete(name);
}

}  // namespace eng
