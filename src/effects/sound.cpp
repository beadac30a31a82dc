/*
 * Plays a clip, then waits in real time for its length to pass before returning the player to the
 * keeper.
 */
#include "effects/sound.h"

#include "effects/pools_sound.h"
#include "platform/audio.h"
#include "platform/time.h"

namespace effects {

void Sound::Play(const std::string& clip, float volume) {
  eng::audio::PlayOneShot(clip, volume);
  busy_ = true;
  endsAt_ = eng::time::RealTime() + eng::audio::ClipLength(clip);
}

void Sound::OnFrame() {
  if (!busy_ || eng::time::RealTime() < endsAt_) return;
  // Cleared first, so one Play gives one hand-back.
  busy_ = false;
  if (PoolsSound::instance) PoolsSound::instance->PoolObject(this);
}

}  // namespace effects
