#pragma once
// Sound through SDL_mixer, one mixer channel for each of the engine's sound channels
// (engine/backend.h): the engine decides what plays where (engine/mixer.*), this only plays it.
// Clips are Ogg Vorbis (or WAV) files, decoded once and kept. Without an audio device every
// call is silent but clip lengths are still read from the files; that is logged once. The
// channels are summed by the MixBus, so clips that start together never clip the output.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "backend/sdl/mix_bus.h"

struct Mix_Chunk;

namespace eng::sdl {

class SdlAudio {
 public:
  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool HasDevice() const { return open_; }
  // Seconds, from the file itself (so also without a device); 0 when unreadable.
  float ClipLength(const std::string& clipPath);
  // Channels outside 0 .. kSoundChannels-1 are ignored.
  void Play(int channel, const std::string& clipPath, float volume, bool loop);
  void Pause(int channel, bool paused);
  void Stop(int channel);
  void SetVolume(int channel, float volume);

 private:
  Mix_Chunk* Chunk(const std::string& clipPath);
  bool Usable(int channel) const;

  bool subsystem_ = false;
  bool open_ = false;
  MixBus bus_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::unordered_map<std::string, float> lengths_;
  std::unordered_set<std::string> missing_;  // logged once
};

}  // namespace eng::sdl
