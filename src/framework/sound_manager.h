#pragma once
// The Sudoku mode's sounds by id. The sounds (clip, kind, volume, looping from the start) are
// configured on the component in the scene; callers name an id. Two saved switches, music
// and sound effects, silence each kind (section "sound_manager" of the save file). Every
// played sound gets its own carrier object "sound_<id>" under the manager: one-shots are
// removed when they end, looping ones when they are stopped.
//
// Not the block game's sound player, which is a separate static one.
#include <string>
#include <vector>

#include "framework/saveable.h"
#include "framework/singleton_component.h"
#include "platform/audio.h"

namespace quorvel {

class SoundManager : public SingletonComponent<SoundManager>, public ISaveable {
 public:
  enum class SoundType { SoundEffect = 0, Music = 1 };

  struct SoundInfo {
    std::string id;
    std::string audioClip;  // a clip name, "Sounds/<stem>"
    SoundType type = SoundType::SoundEffect;
    bool playAndLoopOnStart = false;
    float clipVolume = 1.0f;
  };

  struct PlayingSound {
    const SoundInfo* soundInfo = nullptr;
    eng::ObjRef carrier;
    eng::AudioSource* audioSource = nullptr;  // on `carrier`; used only while carrier is alive
    float delayLeft = 0;                      // seconds before it starts (a delayed play counts as playing)
  };

  std::vector<SoundInfo> soundInfos;  // searched in order; not changed at run time

  bool IsMusicOn() const { return isMusicOn_; }
  bool IsSoundEffectsOn() const { return isSoundEffectsOn_; }

  void Play(const std::string& id) { Play(id, false, 0); }
  void Play(const std::string& id, bool loop, float playDelay);
  void Stop(const std::string& id);
  void Stop(SoundType type);
  void SetSoundTypeOnOff(SoundType type, bool isOn);

  const std::vector<PlayingSound>& PlayingAudioSources() const { return playingAudioSources_; }
  const std::vector<PlayingSound>& LoopingAudioSources() const { return loopingAudioSources_; }

  std::string SaveId() const override { return "sound_manager"; }
  eng::Json Save() override;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  const SoundInfo* Find(const std::string& id) const;
  static void StartNow(PlayingSound& p);
  template <class Pred>
  void StopWhere(Pred pred);

  std::vector<PlayingSound> playingAudioSources_;
  std::vector<PlayingSound> loopingAudioSources_;
  bool isMusicOn_ = true;
  bool isSoundEffectsOn_ = true;
};

// Plays its sound id whenever the button on the same object is clicked (silent when the
// scene has no sound manager).
class ButtonSound : public eng::Component {
 public:
  std::string soundId;
  void OnCreate() override { Attach(); }
  void OnFirstFrame() override { Attach(); }  // the button may be added after this component
  void PlaySound();

 private:
  void Attach();
  bool attached_ = false;
};

}  // namespace quorvel
