#pragma once
// The ticking of a score count-up: "score" at once and then every 0.287 s until stopped.
#include "platform/scene.h"
#include "platform/tween.h"

namespace block_ui {

constexpr float kTickSeconds = 0.287f;

class ScoreTicker {
 public:
  void Start(eng::SceneObject* owner);  // restarts when already ticking
  void Stop();
  bool Running() const { return tick_.IsActive(); }

 private:
  eng::tw::Tween tick_;
};

}  // namespace block_ui
