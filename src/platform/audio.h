#pragma once
// Sound. Effects play overlapping, fire and forget; an AudioSource is a pausable sound, music
// or an effect. Clips are named "<folder>/<stem>" (for example "Sounds/move"). Effects and music
// have channels of their own: an effect never silences music, nor music an effect.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace eng::audio {

void PlayOneShot(const std::string& clip, float volume);
float ClipLength(const std::string& clip);  // seconds, 0 when unknown

// The effects and music actually started since the last TakePlayed, oldest first (at most the
// latest 1024: nothing keeps a whole session's sounds).
struct PlayedSound {
  std::string name;
  float volume;
  double time;  // real seconds
};
std::vector<PlayedSound> TakePlayed();
void ClearPlayed();

// Something outside the game holds the audio, as a phone's full-screen advert takes it: while
// held, effects are not started and every music channel is paused; on release the channels the
// hold paused go on (one the game paused meanwhile stays paused). Holding twice is one hold.
// Held, no music is audible (AudioSource::IsAudible).
void SetHeld(bool held);
bool Held();

}  // namespace eng::audio

namespace eng {

class AudioSource : public Component {
 public:
  enum class Kind { Music, Effect };
  std::string clip;
  float volume = 1.0f;
  bool loop = true;
  Kind kind = Kind::Music;  // which channels it plays on
  void Play();              // from the start
  void Pause();
  void UnPause();  // a music that gave its channel away meanwhile starts again from the top
  void Stop();
  // Started and neither stopped nor ended (paused counts as playing).
  bool IsPlaying() const;
  // Playing and heard now: not paused, and the audio not held.
  bool IsAudible() const;
  AudioSource() = default;
  ~AudioSource() override;
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;
  void OnDestroyed() override;
  void OnFrame() override;

 private:
  bool StartVoice();
  bool playing_ = false;
  bool paused_ = false;  // by the game
  uint64_t voice_ = 0;   // engine/mixer.h; gone when the clip ended or gave way
};

}  // namespace eng
