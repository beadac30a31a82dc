#include "backend/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/clip_seconds.h"
#include "platform/log.h"

namespace eng::sdl {
namespace {

constexpr int kEffectGroup = 1;

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::SdlAudio() {
  // The subsystem is ours to start and stop (SDL counts), so a later SdlAudio opens afresh.
  subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!subsystem_ || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::Warning(std::string("audio unavailable, playing silently: ") + SDL_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kMusicChannels + kEffectChannels);
  Mix_ReserveChannels(kMusicChannels);  // channels 0 and 1 are never picked for effects
  Mix_GroupChannels(kMusicChannels, kMusicChannels + kEffectChannels - 1, kEffectGroup);
}

SdlAudio::~SdlAudio() {
  if (open_) Mix_HaltChannel(-1);
  for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
  chunks_.clear();
  if (open_) Mix_CloseAudio();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clipPath) {
  if (!open_) return nullptr;
  if (auto it = chunks_.find(clipPath); it != chunks_.end()) return it->second;
  if (missing_.count(clipPath)) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(clipPath.c_str());
  if (!chunk) {
    missing_.insert(clipPath);
    log::Warning("cannot load sound " + clipPath + ": " + Mix_GetError());
    return nullptr;
  }
  chunks_.emplace(clipPath, chunk);
  return chunk;
}

float SdlAudio::ClipLength(const std::string& clipPath) {
  if (auto it = lengths_.find(clipPath); it != lengths_.end()) return it->second;
  // From the file's headers: the same with or without a device, and without decoding it.
  const float seconds = ClipSeconds(clipPath);
  lengths_[clipPath] = seconds;
  return seconds;
}

void SdlAudio::PlaySound(const std::string& clipPath, float volume) {
  Mix_Chunk* chunk = Chunk(clipPath);
  if (!chunk) return;
  int channel = Mix_GroupAvailable(kEffectGroup);
  if (channel < 0) {
    // Every effect channel busy: the newest sound matters more than the oldest.
    channel = Mix_GroupOldest(kEffectGroup);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
  }
  Mix_Volume(channel, MixVolume(volume));
  Mix_PlayChannel(channel, chunk, 0);
}

int SdlAudio::PlayMusic(const std::string& clipPath, float volume, bool loop) {
  int channel = -1;
  for (int c = 0; c < kMusicChannels && channel < 0; ++c) {
    if (!musicTaken_[c]) channel = c;
  }
  for (int c = 0; c < kMusicChannels && channel < 0; ++c) {
    // A clip that played to its end without a Stop frees its channel (paused counts as playing).
    if (open_ && Mix_Playing(c) == 0) channel = c;
  }
  if (channel < 0) {
    log::Warning("no free music channel for " + clipPath);
    return -1;
  }
  if (open_) {
    Mix_Chunk* chunk = Chunk(clipPath);
    if (!chunk) return -1;
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
  } else if (ClipLength(clipPath) <= 0) {
    return -1;  // the clip would not play with a device either
  }
  musicTaken_[channel] = true;
  return channel;
}

void SdlAudio::PauseMusic(int channel, bool paused) {
  if (!ValidMusic(channel) || !open_) return;
  if (paused) {
    // SDL_mixer marks a paused channel with the tick count of the pause, and a mark of 0 reads
    // as "not paused": a pause within the first millisecond of SDL's clock (or when its 32-bit
    // count wraps) would be lost. Wait that millisecond out.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(channel);
  } else {
    Mix_Resume(channel);
  }
}

void SdlAudio::StopMusic(int channel) {
  if (!ValidMusic(channel)) return;
  musicTaken_[channel] = false;
  if (open_) Mix_HaltChannel(channel);
}

void SdlAudio::SetMusicVolume(int channel, float volume) {
  if (ValidMusic(channel) && open_) Mix_Volume(channel, MixVolume(volume));
}

}  // namespace eng::sdl
