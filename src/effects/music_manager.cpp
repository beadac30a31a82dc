/*
 * Runs two looping tracks from one object that outlives scene loads. The free functions at the end
 * fetch the manager through Ensure and pass it one of its two sources. A paused flag per source
 * lets Play tell resuming from starting, and the manager's methods change flag and source
 * together; driving a source directly would leave its flag stale.
 */
#include "effects/music_manager.h"

#include "effects/effect_settings.h"
#include "platform/automation.h"
#include "platform/singleton.h"

namespace effects {

namespace {

eng::AudioSource* MakeSource(eng::SceneObject* parent, const std::string& name, const std::string& clip) {
  auto* o = eng::CreateObject(name, parent);
  auto* s = o->AddComponent<eng::AudioSource>();
  s->clip = clip;
  s->loop = true;
  return s;
}

}  // namespace

void MusicManager::OnCreate() {
  object().KeepAcrossScenes();
  // A second copy leaves here, before it makes sources or registers the dump field.
  if (!RegisterInstance(this, instance)) return;
  audioSourceBG = MakeSource(&object(), "audioSourceBG", CLIP_BACKGROUND);
  audioSourceSave = MakeSource(&object(), "audioSourceSave", CLIP_REVIVE);
  // `dump` field "music": the source heard now, null when none (an advert holding the audio
  // silences the music it pauses).
  eng::automation::RegisterDumpField("music", [] {
    // Looks the manager up at each dump instead of capturing it, so the callback copes with a
    // manager that is gone.
    if (!instance || instance->Audible().empty()) return eng::Json();
    return eng::Json(instance->Audible());
  });
}

void MusicManager::OnDestroyed() { UnregisterInstance(this, instance); }

MusicManager* MusicManager::Ensure() {
  if (instance) return instance;
  // Relies on OnCreate having filled `instance` by the time AddComponent returns.
  eng::CreateObject("MusicManager")->AddComponent<MusicManager>();
  return instance;
}

bool& MusicManager::PausedFlag(const eng::AudioSource* source) {
  // Any source other than audioSourceSave falls to the background track's flag.
  return source == audioSourceSave ? pausedSave_ : pausedBG_;
}

void MusicManager::Play(eng::AudioSource* source, float volume) {
  if (!source || EffectSettings::isMusic != 1) return;
  bool& paused = PausedFlag(source);
  source->volume = volume;
  // The flag alone is not enough: a source that no longer reports playing has nothing to resume
  // and is started instead. With the music switch off the flag is left alone, so a later Play can
  // still resume.
  if (paused && source->IsPlaying()) {
    source->UnPause();
  } else {
    source->Play();
  }
  paused = false;
}

void MusicManager::Pause(eng::AudioSource* source) {
  // An idle source is not flagged as paused, so the next Play starts it normally.
  if (!source || !source->IsPlaying()) return;
  source->Pause();
  PausedFlag(source) = true;
}

void MusicManager::UnPause(eng::AudioSource* source) {
  if (!source) return;
  source->UnPause();
  PausedFlag(source) = false;
}

void MusicManager::Stop(eng::AudioSource* source) {
  if (!source) return;
  source->Stop();
  PausedFlag(source) = false;
}

bool MusicManager::IsPlaying(const eng::AudioSource* source) const {
  if (!source || !source->IsPlaying()) return false;
  // A paused source can still report IsPlaying(), as Play relies on, so the flag decides.
  return !(source == audioSourceSave ? pausedSave_ : pausedBG_);
}

std::string MusicManager::Playing() const {
  // The background track is asked first and wins if both are playing.
  if (IsPlaying(audioSourceBG)) return "background";
  if (IsPlaying(audioSourceSave)) return "revive";
  return "";
}

std::string MusicManager::Audible() const {
  if (audioSourceBG && audioSourceBG->IsAudible()) return "background";
  if (audioSourceSave && audioSourceSave->IsAudible()) return "revive";
  return "";
}

void PlayBackgroundMusic(float volume) {
  MusicManager* m = MusicManager::Ensure();
  m->Play(m->audioSourceBG, volume);
}
void PauseBackgroundMusic() {
  MusicManager* m = MusicManager::Ensure();
  m->Pause(m->audioSourceBG);
}
bool BackgroundMusicPlaying() {
  // Even this question creates the manager when there is none; its new sources have not been
  // started, so the answer is then false.
  const MusicManager* m = MusicManager::Ensure();
  return m->IsPlaying(m->audioSourceBG);
}
void PlayReviveMusic(float volume) {
  MusicManager* m = MusicManager::Ensure();
  m->Play(m->audioSourceSave, volume);
}
void PauseReviveMusic() {
  MusicManager* m = MusicManager::Ensure();
  m->Pause(m->audioSourceSave);
}

}  // namespace effects
