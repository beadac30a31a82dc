#include "backend/sdl/mix_bus.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace eng::sdl {

bool MixBus::Open() {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS) return false;
  // One gain for all interleaved samples: a stereo device's sides dip together.
  limiter_ = OutputLimiter(frequency * channels);
  sum_.assign(8192, 0.0f);  // a few device buffers; grows on the audio thread only if ever needed
  filled_.fill(0);
  open_ = true;
  Mix_SetPostMix(&MixBus::Output, this);
  return true;
}

void MixBus::Close() {
  if (!open_) return;
  Mix_SetPostMix(nullptr, nullptr);
  for (int c = 0; c < kSoundChannels; ++c) Mix_UnregisterEffect(c, &MixBus::TakeChannel);
  open_ = false;
}

void MixBus::Attach(int channel, float volume) {
  if (!open_) return;
  SetVolume(channel, volume);
  Mix_UnregisterEffect(channel, &MixBus::TakeChannel);  // never twice (a play that failed)
  Mix_RegisterEffect(channel, &MixBus::TakeChannel, nullptr, this);
}

void MixBus::SetVolume(int channel, float volume) {
  if (channel >= 0 && channel < kSoundChannels) volume_[channel].store(volume, std::memory_order_relaxed);
}

// A channel's next piece of this block (a looping clip that wraps comes in two pieces): added
// to the sum after the pieces before it, and silence handed on to SDL_mixer's own sum.
void MixBus::TakeChannel(int channel, void* stream, int bytes, void* self) {
  auto& bus = *static_cast<MixBus*>(self);
  if (channel < 0 || channel >= kSoundChannels || bytes <= 0) return;
  const size_t count = static_cast<size_t>(bytes) / sizeof(int16_t);
  size_t& at = bus.filled_[channel];
  if (bus.sum_.size() < at + count) bus.sum_.resize(at + count, 0.0f);
  const float scale = bus.volume_[channel].load(std::memory_order_relaxed) / 32768.0f;
  const auto* samples = static_cast<const int16_t*>(stream);
  float* sum = bus.sum_.data() + at;
  for (size_t i = 0; i < count; ++i) sum[i] += samples[i] * scale;
  at += count;
  std::memset(stream, 0, static_cast<size_t>(bytes));
}

void MixBus::Output(void* self, unsigned char* stream, int bytes) {
  auto& bus = *static_cast<MixBus*>(self);
  if (bytes <= 0) return;
  const size_t count = static_cast<size_t>(bytes) / sizeof(int16_t);
  if (bus.sum_.size() < count) bus.sum_.resize(count, 0.0f);
  auto* out = reinterpret_cast<int16_t*>(stream);
  // Whatever SDL_mixer summed itself (nothing, unless a channel played without the bus).
  for (size_t i = 0; i < count; ++i) bus.sum_[i] += out[i] / 32768.0f;
  bus.limiter_.Process(bus.sum_.data(), out, count);
  const size_t used = std::max(count, *std::max_element(bus.filled_.begin(), bus.filled_.end()));
  std::fill(bus.sum_.begin(), bus.sum_.begin() + static_cast<std::ptrdiff_t>(std::min(used, bus.sum_.size())), 0.0f);
  bus.filled_.fill(0);
}

}  // namespace eng::sdl
