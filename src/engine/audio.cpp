// Sound effects and pausable sources, both played through the engine's channel decision
// (engine/mixer.*). The engine records the sounds it starts (name as the game gave it, volume,
// real time) until the automation dump takes them; a run that never dumps keeps only the
// latest kPlayedCap, so a long session does not grow.
#include "platform/audio.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/frame_steps.h"
#include "engine/mixer.h"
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
  if (mixer::Held() || !RT().backend) return;  // an effect under a full-screen advert is simply not heard
  const std::string path = Resolve(clip);
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (mixer::Start(mixer::Kind::Effect, path, volume, false)) Record(clip, volume);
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
  mixer::Reset();
}

void SetHeld(bool held) { mixer::SetHeld(held); }
bool Held() { return mixer::Held(); }

}  // namespace audio

AudioSource::~AudioSource() { mixer::Stop(voice_); }

bool AudioSource::StartVoice() {
  mixer::Stop(voice_);
  voice_ = 0;
  if (!RT().backend) return false;
  const std::string path = Resolve(clip);
  if (path.empty()) return false;
  const float v = std::clamp(volume, 0.0f, 1.0f);
  voice_ = mixer::Start(kind == Kind::Effect ? mixer::Kind::Effect : mixer::Kind::Music, path, v, loop);
  if (!voice_) return false;
  Record(clip, v);
  if (!loop) WakeAt(mixer::EndsAt(voice_));  // the window wakes to see it end
  return true;
}

void AudioSource::Play() {
  paused_ = false;
  playing_ = StartVoice();
}

bool AudioSource::IsPlaying() const {
  if (!playing_) return false;
  // A paused music that gave its channel away still counts: it starts again when resumed.
  return mixer::Alive(voice_) || (paused_ && loop && kind == Kind::Music);
}

bool AudioSource::IsAudible() const { return playing_ && !paused_ && mixer::Audible(voice_); }

void AudioSource::Pause() {
  if (!IsPlaying() || paused_) return;
  paused_ = true;
  mixer::Pause(voice_, true);
}

void AudioSource::UnPause() {
  if (!IsPlaying() || !paused_) return;
  paused_ = false;
  if (mixer::Alive(voice_)) {
    mixer::Pause(voice_, false);
    if (!loop) WakeAt(mixer::EndsAt(voice_));
  } else {
    playing_ = StartVoice();
  }
}

void AudioSource::Stop() {
  mixer::Stop(voice_);
  voice_ = 0;
  playing_ = paused_ = false;
}

void AudioSource::OnDestroyed() { Stop(); }

void AudioSource::OnFrame() {
  if (!playing_ || paused_ || loop) return;
  if (!mixer::Alive(voice_)) {
    playing_ = false;  // the clip ended by itself (or gave way to a newer effect)
    voice_ = 0;
  } else if (const double end = mixer::EndsAt(voice_); std::isfinite(end)) {
    WakeAt(end);
  }
}

}  // namespace eng
