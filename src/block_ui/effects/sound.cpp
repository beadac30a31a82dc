/*
 * Starts the clip, then waits for its length before handing the player back, checking first that
 * both player and keeper still exist.
 */
#include "block_ui/effects/sound.h"

#include "block_ui/effects/pools_sound.h"
#include "platform/audio.h"
#include "platform/tween.h"

void Sound::Play(const std::string& clip, float volume) {
  eng::audio::PlayOneShot(clip, volume);
  const float length = eng::audio::ClipLength(clip);
  eng::ObjRef self(&object());
  eng::tw::DelayedCall(&object(), length, [self] {
    if (!self || !PoolsSound::instance) return;
    if (auto* s = self->GetComponent<Sound>()) PoolsSound::instance->PoolObject(s);
  });
}
