// What SDL_mixer hands the device when clips start together, read back from SDL's file audio
// driver (the mixed output exactly as a player would hear it).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "backend/sdl/sdl_audio.h"
#include "engine/backend.h"
#include "platform/log.h"
#include "wav_fixture.h"

namespace eng::sdl::testing {
namespace {

namespace fs = std::filesystem;
constexpr size_t kRate = 44100;  // the device's rate: one 16-bit sample a frame (mono)

class EnvVar {
 public:
  EnvVar(const char* name, const std::string& value) : name_(name) {
    if (const char* v = std::getenv(name)) before_ = v;
    setenv(name, value.c_str(), 1);
  }
  ~EnvVar() {
    if (before_) setenv(name_, before_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> before_;
};

size_t SamplesWritten(const fs::path& file) {
  std::error_code error;
  const auto bytes = fs::file_size(file, error);
  return error ? 0 : static_cast<size_t>(bytes) / 2;
}

// Waits (bounded) until the device has written `count` samples.
void WaitFor(const fs::path& file, size_t count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (SamplesWritten(file) < count && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

std::vector<int16_t> Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<int16_t> s(SamplesWritten(file));
  in.read(reinterpret_cast<char*>(s.data()), static_cast<std::streamsize>(s.size() * 2));
  return s;
}

int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak;
}

// A block clear starts four effects in one frame over the music. Summed as they come they
// would be cut off at full scale over and over; the output never gets there, the clear is
// still as loud as the output allows, and the music is unchanged before it and soon after.
TEST(MixedOutput, EffectsStartedTogetherOverMusicNeverClip) {
  log::SetQuiet(true);
  const fs::path out = fs::path(WriteTone("mixed_output_dir_marker", 0.01)).parent_path() / "mixed.raw";
  fs::remove(out);
  const std::string music = WriteTone("mixed_music", 3.0, 44100, 8000);
  const std::string effect = WriteTone("mixed_effect", 0.25, 44100, 16000);
  EnvVar driver("SDL_AUDIODRIVER", "disk"), file("SDL_DISKAUDIOFILE", out.string());
  std::vector<int16_t> mixed;
  size_t effectsFrom = 0;
  {
    SdlAudio audio;
    ASSERT_TRUE(audio.HasDevice()) << "SDL's disk audio driver did not open";
    audio.Play(0, music, 1.0f, true);
    WaitFor(out, kRate / 4);
    effectsFrom = SamplesWritten(out);
    for (int c = 0; c < 4; ++c) audio.Play(kMusicChannels + c, effect, 1.0f, false);
    WaitFor(out, effectsFrom + kRate * 5 / 4);
    mixed = Read(out);
  }
  log::SetQuiet(false);
  ASSERT_GE(mixed.size(), effectsFrom + kRate * 5 / 4);
  const auto clipped = std::count_if(mixed.begin(), mixed.end(), [](int16_t s) { return s >= 32767 || s <= -32767; });
  EXPECT_EQ(clipped, 0) << "samples at full scale in the mixed output";
  EXPECT_GT(Peak(mixed, effectsFrom, effectsFrom + kRate / 2), 30000) << "the effects were not heard at full loudness";
  EXPECT_NEAR(Peak(mixed, kRate / 20, effectsFrom - 2048), 8000, 2) << "the music alone is changed";
  EXPECT_NEAR(Peak(mixed, effectsFrom + kRate, effectsFrom + kRate * 5 / 4), 8000, 40) << "the music did not come back";
}

}  // namespace
}  // namespace eng::sdl::testing
