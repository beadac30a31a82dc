#include "clips.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "dsp.h"
#include "effects.h"
#include "ogg.h"
#include "songs.h"

namespace soundgen {

namespace {

void normalise(std::vector<double>& samples, const std::string& name) {
  double peak = 0.0;
  for (double s : samples) peak = std::max(peak, std::fabs(s));
  if (peak <= 0.0) throw std::runtime_error(name + ": the recipe renders silence");
  const double gain = std::pow(10.0, kPeakDbfs / 20.0) / peak;
  for (double& s : samples) s *= gain;
}

std::vector<double> renderEffect(const Effect& effect) {
  double end = 0.0;
  for (const Voice& v : effect.voices) end = std::max(end, voiceEnd(v));
  const double seconds = end + (effect.room.wet > 0.0 ? effect.tail : 0.0);
  std::vector<double> out(static_cast<size_t>(std::ceil(seconds * kSampleRate)) + 1, 0.0);
  for (size_t i = 0; i < effect.voices.size(); ++i) {
    renderVoice(effect.voices[i], out, hashSeed(effect.name.c_str(), i), /*wrap=*/false);
  }
  applyRoom(out, effect.room, /*circular=*/false);
  if (effect.room.wet > 0.0) {
    // The room's last echoes are cut by a short fade, so the clip still ends in silence.
    const size_t fade = std::min<size_t>(out.size(), kSampleRate / 50);
    for (size_t i = 0; i < fade; ++i) {
      out[out.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fade));
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> clipNames() {
  std::vector<std::string> names;
  for (const auto& e : effectTable()) names.push_back(e.name);
  for (const auto& s : songTable()) names.push_back(s.name);
  return names;
}

std::vector<Clip> renderAllClips() {
  std::vector<Clip> clips;
  for (const auto& e : effectTable()) clips.push_back({e.name, false, renderEffect(e)});
  for (const auto& s : songTable()) clips.push_back({s.name, true, renderSong(s)});
  for (auto& c : clips) normalise(c.samples, c.name);
  return clips;
}

std::vector<std::string> writeAllClips(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::vector<std::string> written;
  for (const auto& clip : renderAllClips()) {
    const std::filesystem::path file = folder / (clip.name + ".ogg");
    const auto serial = static_cast<uint32_t>(hashSeed(clip.name.c_str(), 0));
    if (!writeOgg(file, clip.samples, serial, clip.loop)) throw std::runtime_error("cannot write " + file.string());
    // Coding moves the peak a little, and not quite in proportion to the gain: a few
    // corrected passes put the decoded peak back on target.
    const double target = std::pow(10.0, kPeakDbfs / 20.0);
    double gain = 1.0;
    for (int pass = 0; pass < 4; ++pass) {
      const double peak = decodedPeak(file);
      if (peak <= 0.0) throw std::runtime_error("cannot decode " + file.string());
      if (std::fabs(20.0 * std::log10(peak / target)) <= 0.05) break;
      gain *= target / peak;
      std::vector<double> corrected = clip.samples;
      for (double& s : corrected) s *= gain;
      if (!writeOgg(file, corrected, serial, clip.loop)) throw std::runtime_error("cannot write " + file.string());
    }
    // Earlier builds wrote WAV files; one left beside its Ogg would only confuse a package.
    std::error_code ec;
    std::filesystem::remove(folder / (clip.name + ".wav"), ec);
    written.push_back(clip.name);
  }
  return written;
}

}  // namespace soundgen
