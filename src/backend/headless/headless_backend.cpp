/*
 * Events queued by the test side are handed over on the next poll, and music exists only as
 * entries in a channel table that can be inspected. Captures and text widths come from the
 * software renderer if its headers are found at compile time, otherwise from fixed fallbacks.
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
  // Emptied after the copy so that each event is delivered once; events already in `out` stay
  // ahead of these.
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
  // Whatever was measured first is kept for this backend's life, even if the clip file changes
  // later.
  lengths_[clipPath] = s;
  return s;
}

int HeadlessBackend::PlayMusic(const std::string& clipPath, float volume, bool loop) {
  // Ids count up from 1 and are not reused after a stop, so an old id can't reach a newer channel.
  const int id = nextChannel_++;
  channels_[id] = {clipPath, volume, loop, false};
  return id;
}

void HeadlessBackend::PauseMusic(int channel, bool paused) {
  // A lookup with find, since indexing the map would create an entry for an unknown or stopped
  // channel.
  if (auto it = channels_.find(channel); it != channels_.end()) it->second.paused = paused;
}
void HeadlessBackend::StopMusic(int channel) { channels_.erase(channel); }
void HeadlessBackend::SetMusicVolume(int channel, float volume) {
  if (auto it = channels_.find(channel); it != channels_.end()) it->second.volume = volume;
}

}  // namespace eng::headless
