/*
 * Plays configured sounds on carrier objects and keeps one list for one-shots and one for loops.
 * Play looks up the id, checks the switch of its kind and either starts the source or leaves it to
 * OnFrame to count down the delay; OnFrame also clears ended one-shots, while loops stay until a
 * Stop. The switches are loaded from the save section on creation and written back through the
 * save manager. List entries point into soundInfos, so that vector must not change while sounds
 * are listed.
 */
#include "framework/sound_manager.h"

#include <algorithm>

#include "framework/save_manager.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace quorvel {

void SoundManager::OnCreate() {
  SingletonComponent::OnCreate();
  SaveManager* sm = SaveManager::Instance();
  // Registered even when no section comes back, so the next save writes one with the defaults.
  if (sm) sm->Register(this);
  const eng::Json* section = sm ? sm->LoadSave(this) : nullptr;
  if (section) {
    // A missing member reads as false, as the reader gives it.
    isMusicOn_ = section->Get("is_music_on") ? section->Get("is_music_on")->AsBool() : false;
    isSoundEffectsOn_ = section->Get("is_sound_effects_on") ? section->Get("is_sound_effects_on")->AsBool() : false;
  } else {
    isMusicOn_ = isSoundEffectsOn_ = true;
  }
}

void SoundManager::OnDestroyed() {
  SaveManager::Unregister(this);
  SingletonComponent::OnDestroyed();
}

// The member names must match those read in OnCreate, where a missing one switches its kind off.
eng::Json SoundManager::Save() {
  eng::Json s = eng::Json::MakeObject();
  s.Set("is_music_on", isMusicOn_);
  s.Set("is_sound_effects_on", isSoundEffectsOn_);
  return s;
}

void SoundManager::OnFirstFrame() {
  for (const SoundInfo& info : soundInfos)
    if (info.playAndLoopOnStart) Play(info.id, true, 0);
}

const SoundManager::SoundInfo* SoundManager::Find(const std::string& id) const {
  for (const SoundInfo& info : soundInfos)
    if (info.id == id) return &info;
  return nullptr;
}

// Clearing the delay keeps OnFrame from starting the sound a second time. When the carrier is gone
// nothing plays, and the source pointer is not followed.
void SoundManager::StartNow(PlayingSound& p) {
  p.delayLeft = 0;
  if (p.carrier && p.audioSource) p.audioSource->Play();
}

void SoundManager::Play(const std::string& id, bool loop, float playDelay) {
  const SoundInfo* info = Find(id);
  if (!info) {
    eng::log::Error("[SoundManager] There is no Sound Info with the given id: " + id);
    return;
  }
  // A sound whose kind is off is dropped, not held back: switching the kind on later does not
  // bring it in.
  if ((info->type == SoundType::SoundEffect && !isSoundEffectsOn_) || (info->type == SoundType::Music && !isMusicOn_))
    return;
  eng::SceneObject* carrier = eng::CreateObject("sound_" + id, &object());
  auto* src = carrier->AddComponent<eng::AudioSource>();
  src->clip = info->audioClip;
  src->loop = loop;
  src->volume = info->clipVolume;
  // Effects on the effect channels, music on the music ones: an effect never waits for music.
  src->kind = info->type == SoundType::Music ? eng::AudioSource::Kind::Music : eng::AudioSource::Kind::Effect;
  PlayingSound p{info, eng::ObjRef(carrier), src, playDelay > 0 ? playDelay : 0};
  if (p.delayLeft <= 0) StartNow(p);
  (loop ? loopingAudioSources_ : playingAudioSources_).push_back(p);
}

void SoundManager::OnFrame() {
  // Unscaled, so delays run on whatever the game's time scale. A delay of 0.5 s at 0.2 s a frame
  // leaves 0.3, then 0.1, and the sound starts on the third frame.
  const float dt = eng::time::UnscaledDeltaTime();
  for (auto* list : {&playingAudioSources_, &loopingAudioSources_})
    for (PlayingSound& p : *list)
      if (p.delayLeft > 0 && (p.delayLeft -= dt) <= 0) StartNow(p);
  // Finished one-shots leave (a carrier destroyed from outside counts as finished).
  for (size_t i = 0; i < playingAudioSources_.size();) {
    PlayingSound& p = playingAudioSources_[i];
    const bool alive = p.carrier && p.audioSource;
    // A waiting sound is not playing yet, so the delay is tested too; otherwise it would be
    // removed before it began.
    if (alive && (p.delayLeft > 0 || p.audioSource->IsPlaying())) {
      ++i;
      continue;
    }
    if (alive) eng::Destroy(p.carrier);
    // The next entry moves into this index, so i does not advance.
    playingAudioSources_.erase(playingAudioSources_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Stops and forgets each entry, one-shot or looping, whose SoundInfo satisfies pred. One still
// waiting out its delay goes as well, and so never starts.
template <class Pred>
void SoundManager::StopWhere(Pred pred) {
  for (auto* list : {&playingAudioSources_, &loopingAudioSources_}) {
    for (size_t i = 0; i < list->size();) {
      PlayingSound& p = (*list)[i];
      if (!pred(*p.soundInfo)) {
        ++i;
        continue;
      }
      if (p.carrier && p.audioSource) {
        p.audioSource->Stop();
        eng::Destroy(p.carrier);
      }
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void SoundManager::Stop(const std::string& id) {
  StopWhere([&](const SoundInfo& s) { return s.id == id; });
}

void SoundManager::Stop(SoundType type) {
  StopWhere([&](const SoundInfo& s) { return s.type == type; });
}

void SoundManager::SetSoundTypeOnOff(SoundType type, bool isOn) {
  bool& sw = type == SoundType::Music ? isMusicOn_ : isSoundEffectsOn_;
  if (sw == isOn) return;
  // Set before the sounds are restarted, because Play reads the switch and would refuse them.
  sw = isOn;
  SaveManager::Changed(SaveManager::When::Now);
  if (isOn) {
    // Only the sounds that loop from the start come back; others stopped by the switch have to be
    // played again by their callers.
    for (const SoundInfo& info : soundInfos)
      if (info.type == type && info.playAndLoopOnStart) Play(info.id, true, 0);
  } else {
    Stop(type);
  }
}

void ButtonSound::Attach() {
  // Called on creation and again on the first frame: the flag keeps the button from getting two
  // listeners, and so from playing the sound twice a click.
  if (attached_) return;
  eng::Button* b = object().GetComponent<eng::Button>();
  if (!b) return;
  attached_ = true;
  const eng::ObjRef self(&object());
  b->AddListener([this, self] {
    if (self) PlaySound();
  });
}

void ButtonSound::PlaySound() {
  if (SoundManager* sm = SoundManager::InstanceIfAny()) sm->Play(soundId);
}

}  // namespace quorvel
