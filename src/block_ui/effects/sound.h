#pragma once
// One sound-effect player kept by PoolsSound: plays a clip once and hands itself back to the
// keeper after the clip's length.
#include <string>

#include "platform/scene.h"

class Sound : public eng::Component {
 public:
  void Play(const std::string& clip, float volume);
};
