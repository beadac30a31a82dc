#include "block_ui/ui_hooks.h"

#include "effects/music_manager.h"

namespace block_ui {

void UiHooks::PlayBackgroundMusic(float volume) {
  if (auto* m = effects::MusicManager::Ensure()) m->Play(m->audioSourceBG, volume);
}
void UiHooks::PauseBackgroundMusic() {
  if (auto* m = effects::MusicManager::Ensure()) m->Pause(m->audioSourceBG);
}
bool UiHooks::IsBackgroundMusicPlaying() {
  auto* m = effects::MusicManager::Ensure();
  return m && m->IsPlaying(m->audioSourceBG);
}
void UiHooks::PlayReviveMusic(float volume) {
  if (auto* m = effects::MusicManager::Ensure()) m->Play(m->audioSourceSave, volume);
}
void UiHooks::PauseReviveMusic() {
  if (auto* m = effects::MusicManager::Ensure()) m->Pause(m->audioSourceSave);
}

UiHooks& UiHooksInstance() {
  static UiHooks hooks;
  return hooks;
}

}  // namespace block_ui
