// The music manager: the background and revive sources, the music switch, and one manager for
// the whole process.
#include <string>
#include <vector>

#include "backend/headless/headless_backend.h"
#include "block/data.h"
#include "block_ui/game_effects_fixture.h"
#include "block_ui/game_screens.h"
#include "block_ui/save_me.h"
#include "block_ui/setting.h"
#include "effects/music_manager.h"
#include "engine/backend.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/scenes.h"

namespace effects_test {
namespace {

// Checks which music is heard as the revive offer, the music switch, an advert and scene loads
// take turns with it. The fixture loads a Game scene with the real screens, so the tests can call
// the revive offer and the settings directly. Results are read in three ways that may disagree:
// the dump names what is audible, the manager tells what the game believes is playing, and the
// backend's channels show whether a source is paused or gone.
class MusicTest : public GameEffectsTest {
 protected:
  // Both scenes are registered before the game starts and loads one by name. The Menu here is a
  // bare object, so it starts no music of its own.
  void SetUp() override {
    GameEffectsTest::SetUp();
    eng::scenes::Register(1, "Menu", [] { eng::CreateObject("MenuStandIn"); });
    eng::scenes::Register(2, "Game", [] { block_ui::BuildGameScreens(nullptr, eng::layers::Block); });
    Start();
    game->LoadScene("Game");
  }
  // An absent entry and one that is not a string both give an empty result, which the tests read
  // as silence.
  std::string Music() {
    const eng::Json dump = game->Dump();
    const eng::Json* m = dump.Get("music");
    return m && m->IsString() ? m->AsString() : "";
  }
  // Paused channels count too, which is how a paused source is told from a stopped one.
  int Channels() const { return static_cast<int>(game->Backend().Channels().size()); }
};

TEST_F(MusicTest, TheReviveOfferSwitchesToItsOwnMusicAndBack) {
  effects::PlayBackgroundMusic(1.0f);  // as the menu does when it opens
  ASSERT_NE(effects::MusicManager::instance, nullptr);
  EXPECT_EQ(Music(), "background");
  EXPECT_TRUE(effects::BackgroundMusicPlaying());

  block_ui::SaveMe::instance->Show();
  EXPECT_EQ(Music(), "revive");
  EXPECT_FALSE(effects::BackgroundMusicPlaying());
  EXPECT_EQ(Channels(), 2) << "the background is paused, not stopped";

  block_ui::SaveMe::instance->Hide();
  EXPECT_EQ(Music(), "background");
  EXPECT_FALSE(effects::MusicManager::instance->IsPlaying(effects::MusicManager::instance->audioSourceSave));
  // The background goes on where it was paused: still the first channel it played on.
  const auto& channels = game->Backend().Channels();
  ASSERT_FALSE(channels.empty());
  EXPECT_NE(channels.begin()->second.path.find("music_background"), std::string::npos);
  EXPECT_FALSE(channels.begin()->second.paused);
  // Still two: the revive source keeps its channel after the offer closes, though it no longer
  // plays.
  EXPECT_EQ(Channels(), 2);
}

TEST_F(MusicTest, WithTheMusicSwitchOffNothingStartsButPausingStillWorks) {
  effects::PlayBackgroundMusic(1.0f);
  // Changing the flag alone does not silence what already plays; the background stops being heard
  // when the offer opens.
  block::Data::isMusic = 0;
  block_ui::SaveMe::instance->Show();
  EXPECT_EQ(Music(), "") << "the background paused, the revive music not started";
  block_ui::SaveMe::instance->Hide();
  EXPECT_EQ(Music(), "");
  block::Data::isMusic = 2;  // only exactly 1 is on
  effects::PlayBackgroundMusic(1.0f);
  EXPECT_EQ(Music(), "");
}

TEST_F(MusicTest, TheMusicButtonPausesTheBackgroundAndStartsItOnlyWhenNotPlaying) {
  effects::PlayBackgroundMusic(1.0f);
  // Taken while the background plays, so a restart on a new channel would raise the count.
  const int channels = Channels();
  block_ui::Setting::instance->MusicButton();  // off
  EXPECT_EQ(block::Data::isMusic, 0);
  EXPECT_EQ(Music(), "");
  block_ui::Setting::instance->MusicButton();  // on again
  EXPECT_EQ(block::Data::isMusic, 1);
  EXPECT_EQ(Music(), "background");
  EXPECT_EQ(Channels(), channels) << "resumed, not started a second time";
  effects::PlayBackgroundMusic(1.0f);  // the menu opening again while it plays: nothing new
  EXPECT_EQ(Music(), "background");
}

TEST_F(MusicTest, WhileAnAdvertHoldsTheAudioTheDumpReportsNoMusic) {
  effects::PlayBackgroundMusic(1.0f);
  eng::audio::SetHeld(true);
  EXPECT_EQ(Music(), "") << "paused on the device: nothing is heard";
  EXPECT_TRUE(effects::BackgroundMusicPlaying()) << "the game's own view: it goes on after the advert";
  eng::audio::SetHeld(false);
  EXPECT_EQ(Music(), "background");
  effects::PauseBackgroundMusic();
  eng::audio::SetHeld(true);
  eng::audio::SetHeld(false);
  EXPECT_EQ(Music(), "") << "paused by the game before the advert: stays paused";
}

// The background keeps its place only while some channel can wait for it: when a scene's own
// music needs every channel, a paused background gives way, and starts again when resumed.
TEST_F(MusicTest, APausedBackgroundGivesItsChannelAwayAndStartsAgainWhenResumed) {
  effects::PlayBackgroundMusic(1.0f);
  effects::PauseBackgroundMusic();
  std::vector<eng::AudioSource*> others;
  // The loop fills as many channels as there are, so the last source can be audible only if the
  // paused background has given up its own.
  for (int i = 0; i < eng::kMusicChannels; ++i) {
    auto* s = eng::CreateObject("OtherMusic")->AddComponent<eng::AudioSource>();
    // A clip other than the background's, so the path search below can match only the background.
    s->clip = effects::MusicManager::CLIP_REVIVE;
    s->Play();
    EXPECT_TRUE(s->IsAudible()) << i;
    others.push_back(s);
  }
  effects::MusicManager* m = effects::MusicManager::instance;
  // The source still counts as playing though it holds no channel, which is what lets it be
  // resumed later.
  EXPECT_TRUE(m->audioSourceBG->IsPlaying()) << "paused, waiting to be resumed";
  for (const auto& [channel, ch] : game->Backend().Channels())
    EXPECT_EQ(ch.path.find("music_background"), std::string::npos) << channel;
  // One source has to go to free a channel for the background, and the frame after it lets the
  // destruction take effect.
  eng::Destroy(&others[0]->object());
  game->Frame();
  effects::PlayBackgroundMusic(1.0f);
  EXPECT_EQ(Music(), "background");
  int background = 0;
  // Counts unpaused background channels only; exactly one rules out a second copy started beside
  // the first.
  for (const auto& [channel, ch] : game->Backend().Channels())
    background += ch.path.find("music_background") != std::string::npos && !ch.paused;
  EXPECT_EQ(background, 1);
}

TEST_F(MusicTest, OneMusicManagerLivesAcrossSceneLoadsAndASecondDestroysItself) {
  effects::PlayBackgroundMusic(1.0f);
  effects::MusicManager* first = effects::MusicManager::instance;
  eng::SceneObject* extra = eng::CreateObject("MusicManager");
  // The reference turns null when its object is destroyed, so the check after the frame never
  // touches a dead pointer.
  const eng::ObjRef extraRef(extra);
  extra->AddComponent<effects::MusicManager>();
  game->Frame();
  EXPECT_FALSE(extraRef.get());
  EXPECT_EQ(effects::MusicManager::instance, first);

  game->LoadScene("Menu");
  game->LoadScene("Game");
  EXPECT_EQ(effects::MusicManager::instance, first);
  EXPECT_EQ(Music(), "background");
}

}  // namespace
}  // namespace effects_test
