#pragma once
// Sound. Effects play overlapping, fire and forget; an AudioSource is a pausable channel for
// music. Clips are named "<folder>/<stem>" (for example "Sounds/move").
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
void SetHeld(bool held);
bool Held();

}  // namespace eng::audio

namespace eng {

class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1.0f;
  bool loop = true;
  void Play();  // from the start
  void Pause();
  void UnPause();
  void Stop();
  bool IsPlaying() const { return playing_; }
  AudioSource();
  ~AudioSource() override;
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;
  void OnDestroyed() override;
  void OnFrame() override;
  void OnHold(bool held);  // the audio hold began or ended (engine only)

 private:
  void SetChannelPaused(bool paused);  // the device channel, keeping a non-looping clip's time
  bool playing_ = false;
  bool paused_ = false;         // by the game
  bool channelPaused_ = false;  // the device's channel: paused by the game or the hold
  int channel_ = -1;
  double endsAt_ = 0;
};

}  // namespace eng
