// Sound effects and pausable channels. The engine records the sounds it starts (name as the
// game gave it, volume, real time) until the automation dump takes them; a run that never
// dumps keeps only the latest kPlayedCap, so a long session does not grow.
#include "platform/audio.h"

#include <algorithm>
#include <deque>

#include "engine/frame_steps.h"
#include "engine/resource_paths.h"
#include "engine/runtime.h"
#include "platform/log.h"
#include "platform/time.h"

namespace eng {
namespace {
constexpr size_t kPlayedCap = 1024;
std::deque<audio::PlayedSound>& PlayedList() {
  static std::deque<audio::PlayedSound> list;
  return list;
}
std::string Resolve(const std::string& clip) {
  std::string path = resources::ClipPath(clip);
  if (path.empty()) log::Warning("Sound clip " + clip + " was not found");
  return path;
}
void Record(const std::string& clip, float volume) {
  auto& list = PlayedList();
  list.push_back({clip, volume, time::RealTime()});
  if (list.size() > kPlayedCap) list.pop_front();
}
}  // namespace

namespace audio {

void PlayOneShot(const std::string& clip, float volume) {
  Backend* b = RT().backend;
  const std::string path = Resolve(clip);
  if (!b || path.empty()) return;
  volume = std::clamp(volume, 0.0f, 1.0f);
  b->PlaySound(path, volume);
  Record(clip, volume);
}

float ClipLength(const std::string& clip) {
  Backend* b = RT().backend;
  const std::string path = resources::ClipPath(clip);
  return b && !path.empty() ? b->ClipLength(path) : 0.0f;
}

std::vector<PlayedSound> TakePlayed() {
  auto& list = PlayedList();
  std::vector<PlayedSound> out(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
  list.clear();
  return out;
}
void ClearPlayed() { PlayedList().clear(); }
void ResetState() { PlayedList().clear(); }

}  // namespace audio

void AudioSource::Play() {
  Backend* b = RT().backend;
  if (!b) return;
  if (channel_ >= 0) b->StopMusic(channel_);
  channel_ = -1;
  playing_ = paused_ = false;
  const std::string path = Resolve(clip);
  if (path.empty()) return;
  const float v = std::clamp(volume, 0.0f, 1.0f);
  channel_ = b->PlayMusic(path, v, loop);
  if (channel_ < 0) return;
  playing_ = true;
  Record(clip, v);
  if (!loop) {
    endsAt_ = time::RealTime() + b->ClipLength(path);
    WakeAt(endsAt_);
  }
}

void AudioSource::Pause() {
  if (!playing_ || paused_ || !RT().backend) return;
  RT().backend->PauseMusic(channel_, true);
  paused_ = true;
  if (!loop) endsAt_ -= time::RealTime();  // keep the time left while paused
}

void AudioSource::UnPause() {
  if (!playing_ || !paused_ || !RT().backend) return;
  RT().backend->PauseMusic(channel_, false);
  paused_ = false;
  if (!loop) {
    endsAt_ += time::RealTime();
    WakeAt(endsAt_);
  }
}

void AudioSource::Stop() {
  if (channel_ >= 0 && RT().backend) RT().backend->StopMusic(channel_);
  channel_ = -1;
  playing_ = paused_ = false;
}

void AudioSource::OnDestroyed() { Stop(); }

void AudioSource::OnFrame() {
  if (!playing_ || paused_ || loop) return;
  if (time::RealTime() + 1e-6 >= endsAt_) {
    playing_ = false;
    channel_ = -1;  // the channel ended by itself
  } else {
    WakeAt(endsAt_);
  }
}

}  // namespace eng
