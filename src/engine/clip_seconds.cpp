#include "engine/clip_seconds.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace eng {
namespace {

uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t Le64(const unsigned char* p) { return Le32(p) | (static_cast<uint64_t>(Le32(p + 4)) << 32); }

float WavSeconds(std::ifstream& in) {
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12)) return 0;
  if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return 0;
  uint32_t byteRate = 0;
  // Walk the chunks: "fmt " gives the byte rate, "data" the length of the sound.
  for (int guard = 0; guard < 64; ++guard) {
    unsigned char ch[8];
    if (!in.read(reinterpret_cast<char*>(ch), 8)) return 0;
    const uint32_t size = Le32(ch + 4);
    if (std::memcmp(ch, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
      byteRate = Le32(fmt + 8);
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (std::memcmp(ch, "data", 4) == 0) {
      return byteRate ? static_cast<float>(static_cast<double>(size) / byteRate) : 0.0f;
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
    if (!in) return 0;
  }
  return 0;
}

// An Ogg page header is 27 bytes: "OggS", version 0, flags, the granule position (8 bytes at
// offset 6), serial, sequence, checksum, and the count of segment lengths that follow.
constexpr size_t kPageHeader = 27;

float OggSeconds(std::ifstream& in) {
  // First page: one segment table, then the identification packet "\x01vorbis", whose
  // sample rate sits 12 bytes in.
  unsigned char page[kPageHeader + 255 + 30];
  if (!in.read(reinterpret_cast<char*>(page), kPageHeader)) return 0;
  if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) return 0;
  const size_t segments = page[26];
  if (!in.read(reinterpret_cast<char*>(page + kPageHeader), static_cast<std::streamsize>(segments + 30))) return 0;
  const unsigned char* ident = page + kPageHeader + segments;
  if (ident[0] != 1 || std::memcmp(ident + 1, "vorbis", 6) != 0) return 0;
  const uint32_t rate = Le32(ident + 12);
  const uint32_t serial = Le32(page + 14);
  if (rate == 0) return 0;

  // Last page of the stream: searched for backwards in the file's tail (a page is at most
  // 65,307 bytes). Its granule position is the number of samples the stream decodes to.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  const std::streamoff tail = std::min<std::streamoff>(size, 65307 + kPageHeader);
  std::vector<unsigned char> buf(static_cast<size_t>(tail));
  in.seekg(size - tail);
  if (!in.read(reinterpret_cast<char*>(buf.data()), tail)) return 0;
  for (size_t at = buf.size() - kPageHeader + 1; at-- > 0;) {
    const unsigned char* p = buf.data() + at;
    if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0 || Le32(p + 14) != serial) continue;
    const uint64_t granule = Le64(p + 6);
    if (granule == UINT64_MAX) continue;  // a page on which no packet ends
    return static_cast<float>(static_cast<double>(granule) / rate);
  }
  return 0;
}

}  // namespace

float ClipSeconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  if (!in.read(magic, 4)) return 0;
  in.seekg(0);
  if (std::memcmp(magic, "RIFF", 4) == 0) return WavSeconds(in);
  if (std::memcmp(magic, "OggS", 4) == 0) return OggSeconds(in);
  return 0;
}

}  // namespace eng
