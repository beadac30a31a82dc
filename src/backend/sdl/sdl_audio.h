#pragma once
// Sound through SDL_mixer: effects overlap on a pool of channels (the oldest is cut when all
// are busy), music plays on two reserved channels so two sources can be paused independently.
// Clips are Ogg Vorbis (or WAV) files, decoded once and kept. Without an audio device every call still keeps
// its bookkeeping (channel ids, clip lengths) but makes no sound; that is logged once.
#include <string>
#include <unordered_map>
#include <unordered_set>

struct Mix_Chunk;

namespace eng::sdl {

class SdlAudio {
 public:
  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool HasDevice() const { return open_; }
  void PlaySound(const std::string& clipPath, float volume);
  // Seconds, from the file itself (so also without a device); 0 when unreadable.
  float ClipLength(const std::string& clipPath);
  // A music channel id (0 or 1), -1 when both are taken or the clip cannot be read.
  int PlayMusic(const std::string& clipPath, float volume, bool loop);
  void PauseMusic(int channel, bool paused);
  void StopMusic(int channel);
  void SetMusicVolume(int channel, float volume);

  static constexpr int kMusicChannels = 2;
  static constexpr int kEffectChannels = 16;

 private:
  Mix_Chunk* Chunk(const std::string& clipPath);
  bool ValidMusic(int channel) const { return channel >= 0 && channel < kMusicChannels && musicTaken_[channel]; }

  bool subsystem_ = false;
  bool open_ = false;
  bool musicTaken_[kMusicChannels] = {false, false};
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::unordered_map<std::string, float> lengths_;
  std::unordered_set<std::string> missing_;  // logged once
};

}  // namespace eng::sdl
