#pragma once
// The block game's sound effects: SoundManager::PlaySound("move", 0.8f) plays the clip
// "Sounds/move" once on its own player, overlapping any other sound, while the sound switch
// (EffectSettings::isSound) is exactly 1.
#include <string>

namespace effects {

class SoundManager {
 public:
  static void PlaySound(const std::string& name, float volume);
};

}  // namespace effects
