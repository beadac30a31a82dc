#pragma once
// The headless device: no window, no audio device. A virtual clock that the frame loop steps
// in fixed frames, sounds recorded instead of played, the last frame kept for a capture
// (rendered in software only when asked).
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
  void PlaySound(const std::string& clipPath, float volume) override {
    if (recordSounds_) sounds_.push_back({clipPath, volume, clock_});
  }
  float ClipLength(const std::string& clipPath) override;
  int PlayMusic(const std::string& clipPath, float volume, bool loop) override;
  void PauseMusic(int channel, bool paused) override;
  void StopMusic(int channel) override;
  void SetMusicVolume(int channel, float volume) override;
  void OpenURL(const std::string& url) override { urls_.push_back(url); }
  float TextWidthEm(const std::string& utf8, bool bold) override;  // the renderer's fonts, when built with it

  // Test side. Tests read every sound of their short run; the headless program turns the
  // recording off, since nothing reads it there and a long session would only grow it (its
  // `dump` reports sounds from the engine's own bounded list).
  void RecordSounds(bool on) { recordSounds_ = on; }
  void Push(const DeviceEvent& ev) { events_.push_back(ev); }
  void SetWindowSize(Vec2 size) { size_ = size; }
  const std::vector<Sound>& Sounds() const { return sounds_; }
  const std::vector<std::string>& OpenedUrls() const { return urls_; }
  const DrawList& LastFrame() const { return last_; }
  struct Channel {
    std::string path;
    float volume;
    bool loop;
    bool paused;
  };
  const std::map<int, Channel>& Channels() const { return channels_; }

 private:
  Vec2 size_;
  double clock_ = 0;
  std::vector<DeviceEvent> events_;
  DrawList last_;
  std::vector<Sound> sounds_;
  bool recordSounds_ = true;
  std::vector<std::string> urls_;
  std::map<int, Channel> channels_;
  int nextChannel_ = 1;
  std::map<std::string, float> lengths_;
};

}  // namespace eng::headless
