#pragma once
// The headless device: no window, no audio device. A virtual clock that the frame loop steps
// in fixed frames, sound channels kept as a table and effects recorded instead of played, the last frame kept for a
// capture (rendered in software only when asked).
#include <map>
#include <string>
#include <vector>

#include "engine/backend.h"

namespace eng::headless {

class HeadlessBackend : public Backend {
 public:
  struct Sound {
    std::string path;
    float volume;
    double time;
  };

  explicit HeadlessBackend(Vec2 windowSize = {540, 960}) : size_(windowSize) {}

  bool IsHeadless() const override { return true; }
  Vec2 WindowSize() const override { return size_; }
  double Now() override { return clock_; }
  void PollEvents(std::vector<DeviceEvent>& out) override;
  void Present(const DrawList& list) override { last_ = list; }
  void WaitFor(double seconds) override {
    if (seconds > 0) clock_ += seconds;
  }
  bool Capture(const std::string& pngPath) override;
  float ClipLength(const std::string& clipPath) override;
  void PlayOnChannel(int channel, const std::string& clipPath, float volume, bool loop) override;
  void PauseChannel(int channel, bool paused) override;
  void StopChannel(int channel) override;
  void SetChannelVolume(int channel, float volume) override;
  void OpenURL(const std::string& url) override { urls_.push_back(url); }
  float TextWidthEm(const std::string& utf8, bool bold) override;  // the renderer's fonts, when built with it

  // Test side. Tests read every sound of their short run; the headless program turns the
  // recording off, since nothing reads it there and a long session would only grow it (its
  // `dump` reports sounds from the engine's own bounded list).
  void RecordSounds(bool on) { recordSounds_ = on; }
  void Push(const DeviceEvent& ev) { events_.push_back(ev); }
  void SetWindowSize(Vec2 size) { size_ = size; }
  const std::vector<Sound>& Sounds() const { return sounds_; }
  // Every music clip started from its beginning on a music channel (a resume is not one).
  const std::vector<Sound>& MusicStarts() const { return musicStarts_; }
  const std::vector<std::string>& OpenedUrls() const { return urls_; }
  const DrawList& LastFrame() const { return last_; }
  // What each channel carries now (the engine's channel decision carried out): the music
  // channels and the effect channels. A channel whose clip ended keeps it until reused.
  struct Channel {
    std::string path;
    float volume = 0;
    bool loop = false;
    bool paused = false;
  };
  const std::map<int, Channel>& Channels() const { return music_; }
  const std::map<int, Channel>& EffectChannels() const { return effects_; }

 private:
  Vec2 size_;
  double clock_ = 0;
  std::vector<DeviceEvent> events_;
  DrawList last_;
  std::vector<Sound> sounds_, musicStarts_;
  bool recordSounds_ = true;
  std::vector<std::string> urls_;
  std::map<int, Channel> music_, effects_;  // at most kSoundChannels entries in all
  std::map<std::string, float> lengths_;
};

}  // namespace eng::headless
