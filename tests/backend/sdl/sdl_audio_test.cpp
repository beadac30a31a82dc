// Sound through SDL_mixer, on SDL's dummy audio device (and on none at all).
#include "backend/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend.h"
#include "platform/log.h"
#include "wav_fixture.h"

namespace eng::sdl::testing {
namespace {

// gtest builds a new fixture for each test, so the member initialisers write both tones before
// SetUp runs. The strings are the clips' paths, and the lengths given here, 0.5 s and 2 s, are the
// ones the tests expect to read back.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override { log::SetQuiet(true); }
  void TearDown() override { log::SetQuiet(false); }
  std::string tone = WriteTone("tone", 0.5);
  std::string other = WriteTone("other", 2.0, 44100);
};

TEST_F(SdlAudioTest, ClipLengthComesFromTheFile) {
  SdlAudio audio;
  EXPECT_NEAR(audio.ClipLength(tone), 0.5f, 1e-3f);
  EXPECT_NEAR(audio.ClipLength(other), 2.0f, 1e-3f);
  // A file that cannot be opened has length zero.
  EXPECT_EQ(audio.ClipLength("/no/such/clip.wav"), 0.0f);
}

TEST_F(SdlAudioTest, EachChannelPlaysPausesAndStopsOnItsOwn) {
  SdlAudio audio;
  ASSERT_TRUE(audio.HasDevice()) << "SDL_AUDIODRIVER=dummy should open";
  // Passing -1 only asks how many mixing channels there are; it changes nothing.
  EXPECT_EQ(Mix_AllocateChannels(-1), kSoundChannels);
  audio.Play(0, tone, 0.5f, true);
  audio.Play(kMusicChannels, other, 1.0f, false);  // an effect channel
  EXPECT_EQ(Mix_Playing(0), 1);
  EXPECT_EQ(Mix_Playing(kMusicChannels), 1);
  EXPECT_EQ(Mix_Playing(-1), 2);
  // A volume of -1 reads the level without setting it: 0.5 of MIX_MAX_VOLUME (128) is 64.
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);

  audio.Pause(0, true);
  EXPECT_EQ(Mix_Paused(0), 1);
  EXPECT_EQ(Mix_Paused(kMusicChannels), 0);
  audio.Pause(0, false);
  EXPECT_EQ(Mix_Paused(0), 0);
  audio.SetVolume(kMusicChannels, 0.25f);
  EXPECT_EQ(Mix_Volume(kMusicChannels, -1), MIX_MAX_VOLUME / 4);

  audio.Pause(0, true);
  audio.Play(0, other, 1.0f, true);  // a new clip on a paused channel is heard at once
  EXPECT_EQ(Mix_Paused(0), 0);
  audio.Stop(kMusicChannels);
  EXPECT_EQ(Mix_Playing(kMusicChannels), 0);
  EXPECT_EQ(Mix_Playing(0), 1);
  // SDL_mixer takes -1 as "all channels" when pausing or halting, so a -1 passed on to it would
  // silence channel 0 too. The count after the loop shows that channel 0 still plays and nothing
  // else started.
  for (int bad : {-1, kSoundChannels, 99}) {  // channels that are not there are ignored
    audio.Play(bad, tone, 1.0f, true);
    audio.Pause(bad, true);
    audio.Stop(bad);
  }
  EXPECT_EQ(Mix_Playing(-1), 1);
  audio.Play(1, "/no/such/music.wav", 1.0f, true);
  EXPECT_EQ(Mix_Playing(1), 0);
}

// The game's own clips are Ogg Vorbis: SDL_mixer decodes them, to exactly the length their
// headers give (what the game times music and countdowns by).
TEST_F(SdlAudioTest, GeneratedOggClipsDecodeToTheLengthTheirHeadersGive) {
  SdlAudio audio;
  ASSERT_TRUE(audio.HasDevice());
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The result is how many times the device has been opened: once, by this SdlAudio.
  ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
  // Bytes for one sample on every channel, e.g. 16-bit stereo gives 16 / 8 * 2 = 4.
  const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  for (const char* name : {"Down", "music_revive"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string(TESSERA_GENERATED_ASSETS_DIR) + "/Sounds/" + name + ".ogg";
    // The chunk is converted to the open device's format, so its byte length must be divided by
    // the device's frame size and rate.
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    // The skip returns from the whole test, so later names are not tried either.
    if (!chunk) GTEST_SKIP() << "no generated clip at " << path << ": " << Mix_GetError();
    const double decoded = static_cast<double>(chunk->alen / frameBytes) / frequency;
    Mix_FreeChunk(chunk);
    EXPECT_GT(decoded, 0.05);
    // Converting to whole device frames can shift the length by a frame, hence the tolerance.
    EXPECT_NEAR(audio.ClipLength(path), decoded, 1.0 / frequency + 1e-6);
    audio.Play(0, path, 1.0f, true);
    EXPECT_EQ(Mix_Playing(0), 1);
    audio.Stop(0);
  }
}

TEST_F(SdlAudioTest, WithoutADeviceEverythingIsSilentButLengthsAreRead) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the pointer getenv returned; afterwards `before` is only
  // tested for null.
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  log::Capture capture;
  {
    SdlAudio audio;
    EXPECT_FALSE(audio.HasDevice());
    audio.Play(kMusicChannels, tone, 1.0f, false);
    EXPECT_NEAR(audio.ClipLength(tone), 0.5f, 1e-3f);
    audio.Play(0, tone, 1.0f, true);
    audio.Pause(0, true);
    audio.SetVolume(0, 0.2f);
    audio.Stop(0);
  }
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  EXPECT_TRUE(capture.Contains("audio unavailable"));
}

}  // namespace
}  // namespace eng::sdl::testing
