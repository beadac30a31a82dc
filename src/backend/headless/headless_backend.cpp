#include "backend/headless/headless_backend.h"

#include <cstdint>
#include <fstream>

#include "platform/log.h"

#if __has_include("backend/render/software_render.h")
#include "backend/render/software_render.h"
#define TESSERA_HAVE_SOFTWARE_RENDER 1
#endif

namespace eng::headless {
namespace {
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
}  // namespace

float WavSeconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12)) return 0;
  if (std::string(reinterpret_cast<char*>(head), 4) != "RIFF" || std::string(reinterpret_cast<char*>(head) + 8, 4) != "WAVE")
    return 0;
  uint32_t byteRate = 0;
  // Walk the chunks: "fmt " gives the byte rate, "data" the length of the sound.
  for (int guard = 0; guard < 64; ++guard) {
    unsigned char ch[8];
    if (!in.read(reinterpret_cast<char*>(ch), 8)) return 0;
    const std::string id(reinterpret_cast<char*>(ch), 4);
    const uint32_t size = Le32(ch + 4);
    if (id == "fmt ") {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
      byteRate = Le32(fmt + 8);
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (id == "data") {
      return byteRate ? static_cast<float>(static_cast<double>(size) / byteRate) : 0.0f;
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
    if (!in) return 0;
  }
  return 0;
}

void HeadlessBackend::PollEvents(std::vector<DeviceEvent>& out) {
  out.insert(out.end(), events_.begin(), events_.end());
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

float HeadlessBackend::ClipLength(const std::string& clipPath) {
  auto it = lengths_.find(clipPath);
  if (it != lengths_.end()) return it->second;
  const float s = WavSeconds(clipPath);
  lengths_[clipPath] = s;
  return s;
}

int HeadlessBackend::PlayMusic(const std::string& clipPath, float volume, bool loop) {
  const int id = nextChannel_++;
  channels_[id] = {clipPath, volume, loop, false};
  return id;
}

void HeadlessBackend::PauseMusic(int channel, bool paused) {
  if (auto it = channels_.find(channel); it != channels_.end()) it->second.paused = paused;
}
void HeadlessBackend::StopMusic(int channel) { channels_.erase(channel); }
void HeadlessBackend::SetMusicVolume(int channel, float volume) {
  if (auto it = channels_.find(channel); it != channels_.end()) it->second.volume = volume;
}

}  // namespace eng::headless
