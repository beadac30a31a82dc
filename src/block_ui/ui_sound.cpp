/*
 * Passes the screens' sound requests on to the effects layer's SoundManager.
 */
#include "block_ui/ui_sound.h"

#include "effects/sound_manager.h"

namespace block_ui {
void PlaySound(const std::string& name, float volume) { effects::SoundManager::PlaySound(name, volume); }
}  // namespace block_ui
