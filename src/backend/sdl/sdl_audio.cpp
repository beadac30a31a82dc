#include "backend/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/backend.h"
#include "engine/clip_seconds.h"
#include "platform/log.h"

namespace eng::sdl {
namespace {

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::SdlAudio() {
  // The subsystem is ours to start and stop (SDL counts), so a later SdlAudio opens afresh.
  subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // One channel: every clip is mono (the sound generator writes them so), and a clip is held
  // decoded in the device's layout, so a stereo device would double every clip in memory (the
  // music loops alone are 16 MB in stereo) and the mixing, for the same sound.
  if (!subsystem_ || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 1, 1024) != 0) {
    log::Warning(std::string("audio unavailable, playing silently: ") + SDL_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kSoundChannels);
  Mix_ReserveChannels(kSoundChannels);  // SDL_mixer picks none by itself: the engine does
  bus_.Open();
}

SdlAudio::~SdlAudio() {
  if (open_) Mix_HaltChannel(-1);
  bus_.Close();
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

bool SdlAudio::Usable(int channel) const { return open_ && channel >= 0 && channel < kSoundChannels; }

void SdlAudio::Play(int channel, const std::string& clipPath, float volume, bool loop) {
  if (!Usable(channel)) return;
  Mix_Chunk* chunk = Chunk(clipPath);
  if (!chunk) return;
  Mix_HaltChannel(channel);
  Mix_Volume(channel, MixVolume(volume));
  bus_.Attach(channel, std::clamp(volume, 0.0f, 1.0f));
  Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlAudio::Pause(int channel, bool paused) {
  if (!Usable(channel)) return;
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

void SdlAudio::Stop(int channel) {
  if (Usable(channel)) Mix_HaltChannel(channel);
}

void SdlAudio::SetVolume(int channel, float volume) {
  if (!Usable(channel)) return;
  Mix_Volume(channel, MixVolume(volume));
  bus_.SetVolume(channel, std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace eng::sdl
