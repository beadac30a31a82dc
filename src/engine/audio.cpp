// Sound effects and pausable channels. The engine records the sounds it starts (name as the
// game gave it, volume, real time) until the automation dump takes them; a run that never
// dumps keeps only the latest kPlayedCap, so a long session does not grow.
#include "platform/audio.h"

#include <algorithm>
#include <deque>
#include <set>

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
// The live sources, for the audio hold.
std::set<AudioSource*>& Sources() {
  static std::set<AudioSource*> sources;
  return sources;
}
bool& HeldFlag() {
  static bool held = false;
  return held;
}
void Record(const std::string& clip, float volume) {
  auto& list = PlayedList();
  list.push_back({clip, volume, time::RealTime()});
  if (list.size() > kPlayedCap) list.pop_front();
}
}  // namespace

namespace audio {

void PlayOneShot(const std::string& clip, float volume) {
  if (HeldFlag()) return;  // an effect under a full-screen advert is simply not heard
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
void ResetState() {
  PlayedList().clear();
  HeldFlag() = false;
}

void SetHeld(bool held) {
  if (HeldFlag() == held) return;
  HeldFlag() = held;
  const std::set<AudioSource*> sources = Sources();  // a source may be destroyed meanwhile
  for (AudioSource* s : sources)
    if (Sources().count(s)) s->OnHold(held);
}

bool Held() { return HeldFlag(); }

}  // namespace audio

AudioSource::AudioSource() { Sources().insert(this); }
AudioSource::~AudioSource() { Sources().erase(this); }

void AudioSource::SetChannelPaused(bool paused) {
  if (!playing_ || channelPaused_ == paused || !RT().backend) return;
  RT().backend->PauseMusic(channel_, paused);
  channelPaused_ = paused;
  if (loop) return;
  if (paused) {
    endsAt_ -= time::RealTime();  // keep the time left while paused
  } else {
    endsAt_ += time::RealTime();
    WakeAt(endsAt_);
  }
}

void AudioSource::OnHold(bool held) { SetChannelPaused(held || paused_); }

void AudioSource::Play() {
  Backend* b = RT().backend;
  if (!b) return;
  if (channel_ >= 0) b->StopMusic(channel_);
  channel_ = -1;
  playing_ = paused_ = channelPaused_ = false;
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
  if (audio::Held()) SetChannelPaused(true);  // started under the hold: heard once it ends
}

void AudioSource::Pause() {
  if (!playing_ || paused_ || !RT().backend) return;
  paused_ = true;
  SetChannelPaused(true);
}

void AudioSource::UnPause() {
  if (!playing_ || !paused_ || !RT().backend) return;
  paused_ = false;
  SetChannelPaused(audio::Held());
}

void AudioSource::Stop() {
  if (channel_ >= 0 && RT().backend) RT().backend->StopMusic(channel_);
  channel_ = -1;
  playing_ = paused_ = channelPaused_ = false;
}

void AudioSource::OnDestroyed() { Stop(); }

void AudioSource::OnFrame() {
  if (!playing_ || channelPaused_ || loop) return;
  if (time::RealTime() + 1e-6 >= endsAt_) {
    playing_ = false;
    channel_ = -1;  // the channel ended by itself
  } else {
    WakeAt(endsAt_);
  }
}

}  // namespace eng
