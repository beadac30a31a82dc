#pragma once
// The block game's music: the background track and the revive offer's own track, each on its
// own looping source. Lives for the whole process (made on first use, kept across scene
// loads); a second copy destroys itself. Play obeys the music switch (EffectSettings::isMusic exactly
// 1); pausing, resuming and stopping act at once whatever the switch says.
#include <string>

#include "platform/audio.h"
#include "platform/scene.h"

namespace effects {

class MusicManager : public eng::Component {
 public:
  static inline MusicManager* instance = nullptr;
  static inline const std::string CLIP_BACKGROUND = "Sounds/music_background";
  static inline const std::string CLIP_REVIVE = "Sounds/music_revive";

  // The two players, on children of the manager's object made in OnCreate: they live and die
  // with it.
  eng::AudioSource* audioSourceBG = nullptr;
  eng::AudioSource* audioSourceSave = nullptr;

  void OnCreate() override;
  void OnDestroyed() override;

  // Starts the source (a paused one goes on from where it stopped) at `volume`, when the
  // music switch is on; otherwise nothing.
  void Play(eng::AudioSource* source, float volume);
  void Pause(eng::AudioSource* source);
  void UnPause(eng::AudioSource* source);
  void Stop(eng::AudioSource* source);
  // Sounding now: started and neither paused nor stopped.
  bool IsPlaying(const eng::AudioSource* source) const;

  // "background", "revive" or "": the source playing as the game sees it.
  std::string Playing() const;
  // The same for the source heard now (the dump field "music"): none while the audio is held.
  std::string Audible() const;

  // The process's music manager, made (with its two sources) when there is none yet.
  static MusicManager* Ensure();

 private:
  bool pausedBG_ = false;
  bool pausedSave_ = false;
  bool& PausedFlag(const eng::AudioSource* source);
};

// What the block screens play: the background track and the revive offer's track, on the
// process's music manager (made on first use). Play obeys the music switch.
void PlayBackgroundMusic(float volume);
void PauseBackgroundMusic();
bool BackgroundMusicPlaying();
void PlayReviveMusic(float volume);
void PauseReviveMusic();

}  // namespace effects
