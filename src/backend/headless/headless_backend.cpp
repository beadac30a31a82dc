/*
 * Plays the device's part with plain tables: queued events are handed over on a poll, and channel
 * calls only change what each channel is said to carry. Music and effects sit in separate maps
 * keyed by one shared range of channel numbers, so pause, volume and stop try both.
 */
#include "backend/headless/headless_backend.h"

#include "engine/clip_seconds.h"
#include "platform/log.h"

#if __has_include("backend/render/software_render.h")
#include "backend/render/software_render.h"
#include "backend/render/text_measure.h"
#define TESSERA_HAVE_SOFTWARE_RENDER 1
#endif

namespace eng::headless {

void HeadlessBackend::PollEvents(std::vector<DeviceEvent>& out) {
  out.insert(out.end(), events_.begin(), events_.end());
  // Emptied after the copy, so each event is delivered once.
  events_.clear();
}

bool HeadlessBackend::Capture(const std::string& pngPath) {
#ifdef TESSERA_HAVE_SOFTWARE_RENDER
  return eng::sdl::RenderToPng(last_, pngPath);
#else
  log::Error("Screenshot " + pngPath + " skipped: this build has no software renderer");
  return false;
#endif
}

float HeadlessBackend::TextWidthEm(const std::string& utf8, bool bold) {
#ifdef TESSERA_HAVE_SOFTWARE_RENDER
  return eng::sdl::TextWidthEm(utf8, bold);
#else
  (void)utf8;
  (void)bold;
  return -1.0f;
#endif
}

float HeadlessBackend::ClipLength(const std::string& clipPath) {
  auto it = lengths_.find(clipPath);
  if (it != lengths_.end()) return it->second;
  const float s = ClipSeconds(clipPath);
  // Whatever ClipSeconds returned is kept, so a clip is measured once per backend.
  lengths_[clipPath] = s;
  return s;
}

void HeadlessBackend::PlayOnChannel(int channel, const std::string& clipPath, float volume, bool loop) {
  if (channel < 0 || channel >= kSoundChannels) return;
  // Numbers below kMusicChannels are music, the rest effects. A new clip replaces the channel's
  // whole entry, which also ends a pause.
  const bool effect = channel >= kMusicChannels;
  (effect ? effects_ : music_)[channel] = {clipPath, volume, loop, false};
  if (recordSounds_) (effect ? sounds_ : musicStarts_).push_back({clipPath, volume, clock_});
}

void HeadlessBackend::PauseChannel(int channel, bool paused) {
  // Looked up with find, since indexing would add an empty entry for an unused channel.
  for (auto* table : {&music_, &effects_})
    if (auto it = table->find(channel); it != table->end()) it->second.paused = paused;
}
void HeadlessBackend::StopChannel(int channel) {
  music_.erase(channel);
  effects_.erase(channel);
}
void HeadlessBackend::SetChannelVolume(int channel, float volume) {
  for (auto* table : {&music_, &effects_})
    if (auto it = table->find(channel); it != table->end()) it->second.volume = volume;
}

}  // namespace eng::headless
