#include "effects/sound_manager.h"

#include "effects/effect_settings.h"
#include "effects/pools_sound.h"
#include "effects/sound.h"
#include "platform/log.h"

namespace effects {

void SoundManager::PlaySound(const std::string& name, float volume) {
  if (EffectSettings::isSound != 1) return;
  PoolsSound::Ensure();
  auto* pools = PoolsSound::instance;
  if (!pools) return;
  auto it = pools->audioClips.find(name);
  if (it == pools->audioClips.end()) {
    // A missing clip is an asset fault: say so once per name and carry on silently.
    static std::vector<std::string> reported;
    bool seen = false;
    for (const auto& r : reported) seen = seen || r == name;
    if (!seen) {
      reported.push_back(name);
      eng::log::Warning("SoundManager: no clip \"Sounds/" + name + "\"");
    }
    return;
  }
  if (auto* player = pools->GetObject()) player->Play(it->second, volume);
}

}  // namespace effects
