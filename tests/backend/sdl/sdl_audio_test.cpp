// Sound through SDL_mixer, on SDL's dummy audio device (and on none at all).
#include "backend/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/log.h"
#include "wav_fixture.h"

namespace eng::sdl::testing {
namespace {

// Members are initialised before SetUp, so both WAV files exist when a test body starts. Each test
// builds its own SdlAudio, which leaves no channel in use from the test before.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override { log::SetQuiet(true); }
  void TearDown() override { log::SetQuiet(false); }
  std::string tone = WriteTone("tone", 0.5);
  // Two seconds at 44100 Hz is 88200 frames, against 11025 for the half-second tone at the default
  // 22050. The differing rates show that a length is worked out with the file's own rate.
  std::string other = WriteTone("other", 2.0, 44100);
};

TEST_F(SdlAudioTest, ClipLengthComesFromTheFile) {
  SdlAudio audio;
  EXPECT_NEAR(audio.ClipLength(tone), 0.5f, 1e-3f);
  EXPECT_NEAR(audio.ClipLength(other), 2.0f, 1e-3f);
  EXPECT_EQ(audio.ClipLength("/no/such/clip.wav"), 0.0f);
}

TEST_F(SdlAudioTest, TwoMusicChannelsPauseAndStopIndependently) {
  SdlAudio audio;
  ASSERT_TRUE(audio.HasDevice()) << "SDL_AUDIODRIVER=dummy should open";
  int a = audio.PlayMusic(tone, 0.5f, true);
  int b = audio.PlayMusic(other, 1.0f, true);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(audio.PlayMusic(tone, 1.0f, true), -1);  // both taken
  // A volume of -1 asks SDL_mixer for the current value without changing it. Half of 128 is 64.
  EXPECT_EQ(Mix_Volume(a, -1), MIX_MAX_VOLUME / 2);

  audio.PauseMusic(a, true);
  EXPECT_EQ(Mix_Paused(a), 1);
  EXPECT_EQ(Mix_Paused(b), 0);
  audio.PauseMusic(a, false);
  EXPECT_EQ(Mix_Paused(a), 0);

  audio.StopMusic(b);
  EXPECT_EQ(Mix_Playing(b), 0);
  EXPECT_EQ(Mix_Playing(a), 1);
  // Only channel 1 was freed, so the new music gets that number while channel 0 plays on.
  EXPECT_EQ(audio.PlayMusic(other, 1.0f, false), 1);
  for (int bad : {-1, 2, 99}) audio.StopMusic(bad);  // unknown channels are ignored
  EXPECT_EQ(audio.PlayMusic("/no/such/music.wav", 1.0f, true), -1);
}

// The game's own clips are Ogg Vorbis: SDL_mixer decodes them, to exactly the length their
// headers give (what the game times music and countdowns by).
TEST_F(SdlAudioTest, GeneratedOggClipsDecodeToTheLengthTheirHeadersGive) {
  SdlAudio audio;
  ASSERT_TRUE(audio.HasDevice());
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
  // Mix_LoadWAV converts a clip to the device's format, so its byte count is divided by the
  // device's frame size: 16-bit stereo gives 16 / 8 * 2 = 4 bytes.
  const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  for (const char* name : {"Down", "music_revive"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string(TESSERA_GENERATED_ASSETS_DIR) + "/Sounds/" + name + ".ogg";
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) GTEST_SKIP() << "no generated clip at " << path << ": " << Mix_GetError();
    const double decoded = static_cast<double>(chunk->alen / frameBytes) / frequency;
    Mix_FreeChunk(chunk);
    EXPECT_GT(decoded, 0.05);
    // The two lengths may differ by one device sample, about 23 microseconds at 44100 Hz.
    EXPECT_NEAR(audio.ClipLength(path), decoded, 1.0 / frequency + 1e-6);
    const int channel = audio.PlayMusic(path, 1.0f, true);
    EXPECT_EQ(channel, 0);
    // Frees channel 0, which the next clip in the loop expects to get.
    audio.StopMusic(channel);
  }
}

TEST_F(SdlAudioTest, EffectsOverlapWithoutTakingMusicChannels) {
  SdlAudio audio;
  ASSERT_TRUE(audio.HasDevice());
  // The two-second tone outlasts this loop, so the plays really overlap and the last four find no
  // free channel.
  for (int i = 0; i < SdlAudio::kEffectChannels + 4; ++i) audio.PlaySound(other, 1.0f);
  EXPECT_EQ(Mix_Playing(-1), SdlAudio::kEffectChannels);  // the pool is full, the oldest cut
  EXPECT_EQ(Mix_Playing(0), 0);
  EXPECT_EQ(Mix_Playing(1), 0);
  EXPECT_EQ(audio.PlayMusic(tone, 1.0f, true), 0);
}

TEST_F(SdlAudioTest, WithoutADeviceEverythingIsSilentButConsistent) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // setenv may invalidate the pointer from getenv, so the text is copied first; afterwards the
  // pointer only tells whether the variable was set.
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  log::Capture capture;
  {
    SdlAudio audio;
    EXPECT_FALSE(audio.HasDevice());
    audio.PlaySound(tone, 1.0f);
    EXPECT_NEAR(audio.ClipLength(tone), 0.5f, 1e-3f);
    int channel = audio.PlayMusic(tone, 1.0f, true);
    // Music channels are still handed out without a device, and a missing file is still refused
    // with -1 below.
    EXPECT_EQ(channel, 0);
    audio.PauseMusic(channel, true);
    audio.SetMusicVolume(channel, 0.2f);
    audio.StopMusic(channel);
    EXPECT_EQ(audio.PlayMusic("/no/such/music.wav", 1.0f, true), -1);
  }
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  EXPECT_TRUE(capture.Contains("audio unavailable"));
}

}  // namespace
}  // namespace eng::sdl::testing
