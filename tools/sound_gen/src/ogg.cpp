#include "ogg.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#include "dsp.h"

namespace soundgen {

namespace {

// libvorbis's encoder state, released in reverse order of creation whatever happens.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  bool ready = false;

  Encoder(uint32_t serial) {
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kSampleRate, kOggQuality) != 0) return;
    vorbis_comment_init(&comment);
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, static_cast<int>(serial));
    ready = true;
  }
  ~Encoder() {
    if (ready) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
      vorbis_comment_clear(&comment);
    }
    vorbis_info_clear(&info);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
};

void appendPage(std::vector<unsigned char>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

bool writeOgg(const std::filesystem::path& path, const std::vector<double>& samples, uint32_t serial, bool loop) {
  Encoder enc(serial);
  if (!enc.ready) return false;
  std::vector<unsigned char> bytes;
  ogg_page page;
  ogg_packet packet;

  ogg_packet ident, comments, codebooks;
  vorbis_analysis_headerout(&enc.dsp, &enc.comment, &ident, &comments, &codebooks);
  ogg_stream_packetin(&enc.stream, &ident);
  ogg_stream_packetin(&enc.stream, &comments);
  ogg_stream_packetin(&enc.stream, &codebooks);
  // The headers end on a page of their own, so the audio starts on a fresh page.
  while (ogg_stream_flush(&enc.stream, &page) != 0) appendPage(bytes, page);

  // Fed in slices; the last call with 0 samples marks the end, which sets the final granule
  // position to the exact sample count. A loop is fed one long block more, taken from its
  // start; the packet whose output reaches past the loop's end becomes the last one, with the
  // loop's length as its granule position (decoders trim the last packet's output to it).
  constexpr size_t kSlice = 4096;
  const size_t length = samples.size();
  const size_t total = length + (loop ? std::min<size_t>(2048, length) : 0);
  auto at = [&](size_t i) { return static_cast<float>(std::clamp(samples[i % length], -1.0, 1.0)); };
  size_t fed = 0;
  bool ended = false, last = false;
  while (!ended && !last) {
    const size_t n = std::min(kSlice, total - fed);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) buffer[0][i] = at(fed + i);
      vorbis_analysis_wrote(&enc.dsp, static_cast<int>(n));
      fed += n;
    } else {
      vorbis_analysis_wrote(&enc.dsp, 0);
      ended = true;
    }
    while (!last && vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
      vorbis_analysis(&enc.block, nullptr);
      vorbis_bitrate_addblock(&enc.block);
      while (!last && vorbis_bitrate_flushpacket(&enc.dsp, &packet) == 1) {
        if (packet.granulepos >= static_cast<ogg_int64_t>(length)) {
          packet.granulepos = static_cast<ogg_int64_t>(length);
          packet.e_o_s = 1;
          last = true;
        }
        ogg_stream_packetin(&enc.stream, &packet);
        while (ogg_stream_pageout(&enc.stream, &page) != 0) appendPage(bytes, page);
      }
    }
  }
  while (ogg_stream_flush(&enc.stream, &page) != 0) appendPage(bytes, page);

  std::filesystem::path temp = path;
  temp += ".tmp";
  {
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

double decodedPeak(const std::filesystem::path& path) {
  OggVorbis_File vf;
  if (ov_fopen(path.string().c_str(), &vf) != 0) return 0.0;
  double peak = 0.0;
  float** pcm = nullptr;
  int section = 0;
  for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) != 0;) {
    if (n < 0) {
      peak = 0.0;
      break;
    }
    for (long i = 0; i < n; ++i) peak = std::max(peak, static_cast<double>(std::fabs(pcm[0][i])));
  }
  ov_clear(&vf);
  return peak;
}

}  // namespace soundgen
