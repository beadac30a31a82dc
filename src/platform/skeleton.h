#pragma once
// Skeletal animation, in the small form the game uses: named animations played on track 0,
// looping or once, with a completion event, a freeze flag and optional manual stepping.
//
// A skeleton is registered once by name with its animations; an animation is a duration plus
// a pose function that places the parts (child objects) of the skeleton's object at time t.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace eng {

struct SkeletonAnimation {
  std::string name;
  float duration = 1.0f;
  // Poses the skeleton's object tree at t seconds into the animation (0 <= t <= duration).
  std::function<void(SceneObject& root, float t)> pose;
};

struct SkeletonData {
  std::string name;
  // Builds the parts under root when the skeleton is attached (may be empty).
  std::function<void(SceneObject& root)> build;
  std::vector<SkeletonAnimation> animations;
};

void RegisterSkeleton(SkeletonData data);
const SkeletonData* FindSkeleton(const std::string& name);

class SkeletonPlayer : public Animation {
 public:
  explicit SkeletonPlayer(std::string skeletonName = "");
  void OnCreate() override;
  double Advance() override;  // every frame while it plays by itself

  // Starts `animation` on the track (only track 0 exists). Unknown names are logged and ignored.
  void SetAnimation(int track, const std::string& animation, bool loop);
  const std::string& CurrentAnimation() const { return current_; }
  float CurrentTime() const { return t_; }
  float CurrentDuration() const;
  bool Looping() const { return loop_; }
  bool Finished() const { return finished_; }

  bool freeze = false;          // frozen: time does not advance
  bool manualStepping = false;  // true: only Step() advances time (fixed-rate driver)
  float timeScale = 1.0f;
  void Step(float seconds);  // advances time and poses

  // Called each time a non-looping animation reaches its end, or a looping one wraps.
  std::function<void(const std::string& animation)> onComplete;

 private:
  std::string skeleton_;
  std::string current_;
  float t_ = 0;
  bool loop_ = false;
  bool finished_ = true;
};

}  // namespace eng
