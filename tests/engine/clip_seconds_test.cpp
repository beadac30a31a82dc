// Clip lengths from the files' headers: WAV chunks and Ogg pages, built byte by byte here, and
// files that are damaged or are something else.
#include "engine/clip_seconds.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Low byte first, as both formats store numbers: 44100 is 0xAC44 and becomes 44 AC 00 00.
void Put32(Bytes& b, uint32_t v) {
  for (int s = 0; s < 32; s += 8) b.push_back(static_cast<unsigned char>(v >> s));
}
void Put(Bytes& b, const std::string& text) { b.insert(b.end(), text.begin(), text.end()); }

// Builds a 44-byte header followed by silence, at 2 bytes a frame (mono, 16 bits). The 36 in the
// RIFF size covers what follows that field apart from the samples: 4 for "WAVE", 24 for the format
// chunk and 8 for the data chunk's header.
Bytes Wav(uint32_t rate, uint32_t frames) {
  Bytes b;
  Put(b, "RIFF");
  Put32(b, 36 + frames * 2);
  Put(b, "WAVEfmt ");
  Put32(b, 16);
  b.insert(b.end(), {1, 0, 1, 0});  // PCM, mono
  Put32(b, rate);
  Put32(b, rate * 2);
  b.insert(b.end(), {2, 0, 16, 0});
  Put(b, "data");
  Put32(b, frames * 2);
  b.resize(b.size() + frames * 2, 0);
  return b;
}

// One Ogg page holding a single packet of `body`.
void Page(Bytes& b, uint64_t granule, uint32_t serial, const Bytes& body) {
  Put(b, "OggS");
  b.push_back(0);  // version
  b.push_back(0);  // flags
  // The 64-bit position is written as two halves, low half first, which keeps all eight bytes
  // little-endian.
  Put32(b, static_cast<uint32_t>(granule));
  Put32(b, static_cast<uint32_t>(granule >> 32));
  Put32(b, serial);
  Put32(b, 0);  // sequence
  Put32(b, 0);  // checksum (not read)
  // One segment, whose single length byte is the body size. Bodies must stay under 255 bytes,
  // because a length of 255 means the packet continues in another segment.
  b.push_back(1);
  b.push_back(static_cast<unsigned char>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
}

// The length is the last valid position of the stream over the rate: 88200 / 44100 gives 2 s. In
// the identification packet the rate follows 1 + 6 + 4 + 1 = 12 bytes.
Bytes Ogg(uint32_t rate, uint64_t samples, uint32_t serial = 7) {
  Bytes ident{1};
  Put(ident, "vorbis");
  Put32(ident, 0);     // version
  ident.push_back(1);  // channels
  Put32(ident, rate);
  ident.resize(30, 0);
  Bytes b;
  Page(b, 0, serial, ident);
  Page(b, samples / 2, serial, Bytes(200, 0x55));
  Page(b, samples / 2, serial + 1, Bytes(40, 0x55));  // another stream's page is not ours
  Page(b, samples, serial, Bytes(100, 0x55));
  Page(b, UINT64_MAX, serial, Bytes(10, 0x55));  // no packet ends on it
  return b;
}

class ClipSecondsTest : public ::testing::Test {
 protected:
  test::TempDir tmp{"tessera-clip-seconds"};
  // Declared after tmp because members are initialised in that order and this one reads tmp's
  // path.
  fs::path dir = tmp.path();
  float Of(const Bytes& bytes) {
    const fs::path p = dir / "clip";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // ClipSeconds opens the file. The name has no extension, which leaves the content as the only
    // sign of the format.
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return eng::ClipSeconds(p.string());
  }
};

TEST_F(ClipSecondsTest, WavAndOggLengthsComeFromTheirHeaders) {
  EXPECT_NEAR(Of(Wav(22050, 11025)), 0.5f, 1e-6f);
  EXPECT_NEAR(Of(Ogg(44100, 88200)), 2.0f, 1e-6f);
  EXPECT_NEAR(Of(Ogg(48000, 12000)), 0.25f, 1e-6f);
}

TEST_F(ClipSecondsTest, DamagedOrForeignFilesHaveNoLength) {
  Bytes cut = Ogg(44100, 88200);
  // 28 bytes of page header and 12 of the packet remain, so the cut falls just before the sample
  // rate.
  cut.resize(40);  // the identification packet is cut short
  Bytes noVorbis = Ogg(44100, 88200);
  // The packet starts at byte 28 and its first byte is the type, so this changes the "v" of
  // "vorbis".
  noVorbis[28 + 1] = 'V';
  Bytes zeroRate = Ogg(0, 88200);
  Bytes cutWav = Wav(22050, 100);
  // Ends inside the format chunk, which runs to byte 36, so no data chunk is left.
  cutWav.resize(30);
  const std::vector<std::pair<const char*, Bytes>> cases{{"empty", {}},
                                                         {"text", Bytes{'h', 'e', 'l', 'l', 'o'}},
                                                         {"cut Ogg", cut},
                                                         {"not Vorbis", noVorbis},
                                                         {"no sample rate", zeroRate},
                                                         {"cut WAV", cutWav}};
  for (const auto& [name, bytes] : cases) EXPECT_EQ(Of(bytes), 0.0f) << name;
  EXPECT_EQ(eng::ClipSeconds((dir / "missing.ogg").string()), 0.0f);
}

}  // namespace
