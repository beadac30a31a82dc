/*
 * Builds a whole mono 16-bit WAV file in memory, a 44-byte header and then the samples, and writes
 * it out in one go. The put helpers append little-endian fields in the order the format demands,
 * so the calls in writeWav can't be rearranged. A failure to open, write or rename returns false.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>

#include "dsp.h"

namespace soundgen {

namespace {

void put16(std::vector<unsigned char>& out, uint16_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>((v >> shift) & 0xFF));
}

void putTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool writeWav(const std::filesystem::path& path, const std::vector<double>& samples) {
  constexpr uint16_t kChannels = 1;
  constexpr uint16_t kBits = 16;
  constexpr uint16_t kBlockAlign = kChannels * kBits / 8;
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * kBlockAlign);

  std::vector<unsigned char> bytes;
  bytes.reserve(44 + dataBytes);
  putTag(bytes, "RIFF");
  // The RIFF size leaves out its own 8 bytes of tag and size: 44 - 8 = 36.
  put32(bytes, 36 + dataBytes);
  putTag(bytes, "WAVE");
  putTag(bytes, "fmt ");
  put32(bytes, 16);  // PCM format chunk size
  put16(bytes, 1);   // PCM
  put16(bytes, kChannels);
  put32(bytes, kSampleRate);
  put32(bytes, kSampleRate * kBlockAlign);
  put16(bytes, kBlockAlign);
  put16(bytes, kBits);
  putTag(bytes, "data");
  put32(bytes, dataBytes);
  for (double s : samples) {
    const double clamped = std::clamp(s, -1.0, 1.0);
    // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767.
    const auto v = static_cast<int16_t>(std::lround(clamped * 32767.0));
    put16(bytes, static_cast<uint16_t>(v));
  }

  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    // The inner block closes the stream before the rename, so the final name is only given to a
    // fully written file.
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.flush();
    if (!file) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

}  // namespace soundgen
