// The block game's sound effects: every clip of the table is there, the sound switch silences
// them all, and overlapping plays each get their own reused player.
#include "effects/sound.h"

#include <string>
#include <vector>

#include "backend/headless/headless_backend.h"
#include "effects/effect_settings.h"
#include "effects/effects_fixture.h"
#include "effects/music_manager.h"
#include "effects/pools_sound.h"
#include "effects/sound_manager.h"
#include "platform/audio.h"
#include "platform/tween.h"

namespace effects_test {
namespace {

struct Clip {
  const char* name;
  float volume;
};
// Every effect the block game plays, at the volume its callers use.
const std::vector<Clip> kEffects = {
    {"move", 0.8f},
    {"Error", 0.5f},
    {"erase", 0.6f},
    {"sound_good", 0.6f},
    {"sound_great", 0.6f},
    {"sound_amazing", 0.6f},
    {"sound_exilent", 0.6f},
    {"boomActive", 1.0f},
    {"boomEat", 1.0f},
    {"boomBreak", 1.0f},
    {"appear", 1.0f},
    {"RocketsFlight", 0.6f},
    {"Down", 0.7f},
    {"over", 0.6f},
    {"Up", 0.6f},
    {"btn", 0.6f},
    {"score", 0.8f},
    {"newbest", 0.6f},
    {"dialog", 0.6f},
    {"ReliveCountdown", 0.3f},
    {"Countdown", 0.3f},
};

int BusyPlayers() {
  int n = 0;
  if (!effects::PoolsSound::instance) return 0;  // no effect has ever asked for a player
  for (auto* child : effects::PoolsSound::instance->object().Children())
    if (auto* s = child->GetComponent<effects::Sound>(); s && s->Busy()) ++n;
  return n;
}

TEST_F(EffectsTest, EveryEffectOfTheGameHasItsClipAndPlaysAtItsVolume) {
  Start();
  for (const Clip& c : kEffects) effects::SoundManager::PlaySound(c.name, c.volume);
  const auto& played = game->Backend().Sounds();
  ASSERT_EQ(played.size(), kEffects.size());
  for (size_t k = 0; k < kEffects.size(); ++k) {
    EXPECT_EQ(played[k].path.substr(played[k].path.find_last_of('/') + 1), std::string(kEffects[k].name) + ".ogg");
    EXPECT_FLOAT_EQ(played[k].volume, kEffects[k].volume) << kEffects[k].name;
    EXPECT_GT(eng::audio::ClipLength("Sounds/" + std::string(kEffects[k].name)), 0.0f) << kEffects[k].name;
  }
  // An unknown name plays nothing and takes no player.
  const int busy = BusyPlayers();
  effects::SoundManager::PlaySound("no_such_clip", 1.0f);
  EXPECT_EQ(played.size(), kEffects.size());
  EXPECT_EQ(BusyPlayers(), busy);
}

TEST_F(EffectsTest, TheSoundSwitchSilencesEveryEffectButNotTheMusic) {
  Start();
  effects::EffectSettings::isSound = 0;
  for (const Clip& c : kEffects) effects::SoundManager::PlaySound(c.name, c.volume);
  game->Advance(0.5);
  EXPECT_EQ(PlayedTotal(), 0);
  EXPECT_EQ(BusyPlayers(), 0);

  auto* music = effects::MusicManager::Ensure();
  music->Play(music->audioSourceBG, 1.0f);
  EXPECT_EQ(effects::MusicManager::instance->Playing(), "background");

  effects::EffectSettings::isSound = 1;
  effects::SoundManager::PlaySound("move", 0.8f);
  EXPECT_EQ(Played("move"), 1);
}

TEST_F(EffectsTest, OverlappingPlaysUseSeparatePlayersAndIdleOnesAreReusedFirstInListFirst) {
  Start();
  // A two-line clear says "good" twice at once.
  effects::SoundManager::PlaySound("sound_good", 0.6f);
  effects::SoundManager::PlaySound("sound_good", 0.6f);
  EXPECT_EQ(Played("sound_good"), 2);
  EXPECT_EQ(BusyPlayers(), 2);
  EXPECT_TRUE(effects::PoolsSound::instance->pooledObjects.empty());
  const eng::ObjRef first = effects::PoolsSound::instance->object().Child(0);
  const eng::ObjRef second = effects::PoolsSound::instance->object().Child(1);

  // Each hands itself back after the clip's length, even when every tween has been killed
  // in between (leaving a scene does that).
  eng::tw::KillAll(false);
  game->Advance(eng::audio::ClipLength("Sounds/sound_good") + 0.05);
  EXPECT_EQ(BusyPlayers(), 0);
  ASSERT_EQ(effects::PoolsSound::instance->pooledObjects.size(), 2u);
  EXPECT_EQ(effects::PoolsSound::instance->pooledObjects[0], first);
  EXPECT_EQ(effects::PoolsSound::instance->pooledObjects[1], second);
  EXPECT_FALSE(first->ActiveSelf());

  effects::SoundManager::PlaySound("move", 0.8f);
  EXPECT_EQ(effects::PoolsSound::instance->object().ChildCount(), 2) << "no new player while one is idle";
  EXPECT_TRUE(first->ActiveSelf());
  ASSERT_EQ(effects::PoolsSound::instance->pooledObjects.size(), 1u);
  EXPECT_EQ(effects::PoolsSound::instance->pooledObjects[0], second);
}

TEST_F(EffectsTest, ASecondSoundKeeperDestroysItselfAndTheFirstKeepsItsClips) {
  Start();
  effects::PoolsSound::Ensure();
  effects::PoolsSound* first = effects::PoolsSound::instance;
  const size_t clips = first->audioClips.size();
  EXPECT_GE(clips, kEffects.size());
  eng::SceneObject* extra = eng::CreateObject("PoolsSound");
  const eng::ObjRef extraRef(extra);
  extra->AddComponent<effects::PoolsSound>();
  game->Frame();
  EXPECT_EQ(effects::PoolsSound::instance, first);
  EXPECT_EQ(extraRef.get(), nullptr);
  effects::SoundManager::PlaySound("erase", 0.6f);
  EXPECT_EQ(Played("erase"), 1);
}

}  // namespace
}  // namespace effects_test
