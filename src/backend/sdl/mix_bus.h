#pragma once
// Where the channels meet. SDL_mixer would add each channel into the 16-bit output and cut the
// sum off at full scale, so clips that start together (a block clear starts four) crackle.
// Instead every channel's samples are taken on their way to that sum (an effect on the
// channel that passes silence on), summed here in floating point at the channel's volume, and
// the sum goes out through the engine's OutputLimiter (engine/output_limiter.h).
//
// The callbacks run on SDL's audio thread with the device locked; volumes are set from the
// game's thread, so they are atomics. Only 16-bit output is taken over: with any other device
// format the bus stays out of the way and SDL_mixer sums as it would.
#include <array>
#include <atomic>
#include <cstddef>
#include <vector>

#include "engine/backend.h"
#include "engine/output_limiter.h"

namespace eng::sdl {

class MixBus {
 public:
  // After Mix_OpenAudio and Mix_AllocateChannels: takes over the output (false when the
  // device's format is not 16-bit, and then does nothing else either).
  bool Open();
  void Close();  // before Mix_CloseAudio
  // Right before a clip is played on `channel` (SDL_mixer forgets a channel's effects when its
  // clip ends or is halted).
  void Attach(int channel, float volume);
  void SetVolume(int channel, float volume);

 private:
  static void TakeChannel(int channel, void* stream, int bytes, void* self);
  static void Output(void* self, unsigned char* stream, int bytes);

  bool open_ = false;
  OutputLimiter limiter_;
  std::vector<float> sum_;                       // the block being mixed, 1.0 = full scale
  std::array<size_t, kSoundChannels> filled_{};  // samples each channel added to this block
  std::array<std::atomic<float>, kSoundChannels> volume_{};
};

}  // namespace eng::sdl
