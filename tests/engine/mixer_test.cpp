// The engine's channel decision (engine/mixer.*), carried out by the headless device: effects
// on effect channels with the oldest giving way, music on music channels where only a paused
// loop gives way, the advert's hold, clips that end by themselves, and a channel table that
// stays the size of the device however many sounds a session plays.
#include "engine/mixer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "backend/headless/headless_backend.h"
#include "backend/headless/headless_game.h"
#include "backend/sdl/wav_fixture.h"
#include "engine/backend.h"
#include "platform/log.h"

namespace {
using namespace eng;
using mixer::Kind;

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override { log::SetQuiet(true); }
  void TearDown() override {
    game.reset();
    log::SetQuiet(false);
  }
  headless::HeadlessBackend& Device() { return game->Backend(); }
  std::unique_ptr<headless::HeadlessGame> game = std::make_unique<headless::HeadlessGame>();
  std::string shortClip = sdl::testing::WriteTone("mixer_short", 0.5);
  std::string longClip = sdl::testing::WriteTone("mixer_long", 3.0);
  std::string tick = sdl::testing::WriteTone("mixer_tick", 0.1);
};

TEST_F(MixerTest, EffectsTakeEffectChannelsAndTheOldestGivesWayNeverTheMusic) {
  const uint64_t music = mixer::Start(Kind::Music, longClip, 0.5f, true);
  ASSERT_NE(music, 0u);
  EXPECT_LT(mixer::ChannelOf(music), kMusicChannels);
  std::vector<uint64_t> effects;
  for (int i = 0; i < kEffectChannels; ++i) {
    effects.push_back(mixer::Start(Kind::Effect, longClip, 1.0f, false));
    ASSERT_NE(effects.back(), 0u);
    EXPECT_GE(mixer::ChannelOf(effects.back()), kMusicChannels) << "effect " << i;
    game->Frame();  // each a frame later than the one before
  }
  // The pool is full: the next effect cuts the oldest one, and only that one.
  const int oldestChannel = mixer::ChannelOf(effects[0]);
  const uint64_t newest = mixer::Start(Kind::Effect, shortClip, 1.0f, false);
  EXPECT_EQ(mixer::ChannelOf(newest), oldestChannel);
  EXPECT_FALSE(mixer::Alive(effects[0]));
  for (size_t i = 1; i < effects.size(); ++i) EXPECT_TRUE(mixer::Alive(effects[i])) << i;
  EXPECT_TRUE(mixer::Audible(music));
  EXPECT_EQ(Device().EffectChannels().at(oldestChannel).path, shortClip);
  ASSERT_EQ(Device().Channels().size(), 1u);
  EXPECT_EQ(Device().Channels().begin()->second.path, longClip);
}

TEST_F(MixerTest, OnlyAPausedLoopGivesItsMusicChannelAwayTheOnePausedLongestAgoFirst) {
  std::vector<uint64_t> music;
  for (int i = 0; i < kMusicChannels; ++i) music.push_back(mixer::Start(Kind::Music, longClip, 1.0f, true));
  // All sounding: a further music gets no channel and says so.
  {
    log::Capture capture;
    EXPECT_EQ(mixer::Start(Kind::Music, shortClip, 1.0f, true), 0u);
    EXPECT_TRUE(capture.Contains("no free music channel"));
  }
  // Paused by the hold only: still no channel to be had.
  mixer::SetHeld(true);
  EXPECT_EQ(mixer::Start(Kind::Music, shortClip, 1.0f, true), 0u);
  mixer::SetHeld(false);
  mixer::Pause(music[2], true);
  game->Frame();
  mixer::Pause(music[1], true);
  const int freed = mixer::ChannelOf(music[2]);
  const uint64_t next = mixer::Start(Kind::Music, shortClip, 1.0f, true);
  EXPECT_EQ(mixer::ChannelOf(next), freed);
  EXPECT_FALSE(mixer::Alive(music[2]));
  EXPECT_TRUE(mixer::Alive(music[1]));
  EXPECT_EQ(Device().Channels().at(freed).path, shortClip);
  EXPECT_FALSE(Device().Channels().at(freed).paused);
}

TEST_F(MixerTest, TheHoldPausesEveryMusicStartsNoEffectAndGivesBackOnlyWhatItPaused) {
  const uint64_t a = mixer::Start(Kind::Music, longClip, 1.0f, true);
  const uint64_t b = mixer::Start(Kind::Music, longClip, 1.0f, true);
  mixer::SetHeld(true);
  EXPECT_FALSE(mixer::Audible(a));
  EXPECT_TRUE(mixer::Alive(a));
  EXPECT_EQ(mixer::Start(Kind::Effect, shortClip, 1.0f, false), 0u);
  EXPECT_TRUE(Device().EffectChannels().empty());
  const uint64_t c = mixer::Start(Kind::Music, longClip, 1.0f, true);  // started under the hold
  EXPECT_TRUE(Device().Channels().at(mixer::ChannelOf(c)).paused);
  mixer::Pause(b, true);  // the game pauses one meanwhile
  for (const auto& [channel, ch] : Device().Channels()) EXPECT_TRUE(ch.paused) << channel;
  mixer::SetHeld(false);
  EXPECT_TRUE(mixer::Audible(a));
  EXPECT_TRUE(mixer::Audible(c));
  EXPECT_FALSE(mixer::Audible(b));
  EXPECT_TRUE(Device().Channels().at(mixer::ChannelOf(b)).paused);
  EXPECT_FALSE(Device().Channels().at(mixer::ChannelOf(a)).paused);
}

// The background (a hidden window) holds the audio as an advert does, through the engine's own
// background event; the two holds end separately and the music comes back after the last.
TEST_F(MixerTest, NothingSoundsInTheBackgroundUntilBothItAndAnAdvertHaveEnded) {
  const uint64_t music = mixer::Start(Kind::Music, longClip, 1.0f, true);
  game->Background();
  game->Advance(0.05);  // the event is read in the next frame
  EXPECT_FALSE(mixer::Audible(music));
  EXPECT_EQ(mixer::Start(Kind::Effect, shortClip, 1.0f, false), 0u);
  mixer::SetHeld(true);  // an advert closes over the return
  game->Foreground();
  game->Advance(0.05);
  EXPECT_FALSE(mixer::Audible(music));
  mixer::SetHeld(false);
  EXPECT_TRUE(mixer::Audible(music));
  EXPECT_NE(mixer::Start(Kind::Effect, shortClip, 1.0f, false), 0u);
}

TEST_F(MixerTest, AClipThatDoesNotLoopEndsAfterItsLengthNotCountingPausedTime) {
  const uint64_t once = mixer::Start(Kind::Music, shortClip, 1.0f, false);
  game->Advance(0.25);
  mixer::Pause(once, true);
  game->Advance(2.0);
  EXPECT_TRUE(mixer::Alive(once));
  mixer::Pause(once, false);
  game->Advance(0.15);
  EXPECT_TRUE(mixer::Alive(once));
  game->Advance(0.2);
  EXPECT_FALSE(mixer::Alive(once));
  EXPECT_EQ(mixer::VoiceOn(0), 0u);
  // An unreadable clip takes no channel.
  EXPECT_EQ(mixer::Start(Kind::Effect, "/no/such/clip.wav", 1.0f, false), 0u);
}

TEST_F(MixerTest, TheDevicesChannelTableStaysItsSizeOverASession) {
  Device().RecordSounds(false);  // as the headless program runs
  std::set<int> used;
  for (int i = 0; i < 2000; ++i) {
    used.insert(mixer::ChannelOf(mixer::Start(Kind::Effect, tick, 1.0f, false)));
    if (i % 10 == 0) {
      EXPECT_NE(mixer::Start(Kind::Music, tick, 1.0f, false), 0u) << i;
    }
    game->Frame();
  }
  EXPECT_LE(Device().EffectChannels().size(), static_cast<size_t>(kEffectChannels));
  EXPECT_LE(Device().Channels().size(), static_cast<size_t>(kMusicChannels));
  EXPECT_TRUE(Device().Sounds().empty());
  // Short clips end before the pool fills: the effects come back to the same few channels.
  EXPECT_LT(used.size(), static_cast<size_t>(kEffectChannels));
}

}  // namespace
