#pragma once
// One sound-effect player kept by PoolsSound: plays a clip once and hands itself back to the
// keeper when the clip's length has passed. The hand-back is the player's own timer, not a
// delayed tween, so leaving a scene (which kills every tween) cannot strand a player; the
// players live under the keeper, which outlives every scene.
#include <string>

#include "platform/scene.h"

namespace effects {

class Sound : public eng::Component {
 public:
  void Play(const std::string& clip, float volume);
  void OnFrame() override;
  bool Busy() const { return busy_; }

 private:
  bool busy_ = false;
  double endsAt_ = 0;  // real time
};

}  // namespace effects
