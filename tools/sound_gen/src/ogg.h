// Writes mono Ogg Vorbis files at the generator's sample rate: a tenth of the size of 16-bit
// PCM, and SDL_mixer decodes them to the same number of samples.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace soundgen {

// Encoder quality (libvorbis VBR scale, -0.1 … 1): the lowest step at which every effect still
// starts and ends in silence, every peak stays on target and the music loops meet smoothly
// (at 0.5 coding noise rings ahead of the sharpest attacks; at 0.7 noisy peaks drift).
inline constexpr float kOggQuality = 0.8f;

// `samples` are in [-1, 1]; values beyond are clamped. `serial` names the logical stream (a
// fixed value keeps the output byte-identical from build to build). A `loop` is encoded as if
// it went on into its own start, and cut back to its length by the stream's last granule
// position, so the end is coded to meet the start and the seam stays smooth. Written to a
// temporary name and renamed into place, so the game never finds a half-written clip.
bool writeOgg(const std::filesystem::path& path, const std::vector<double>& samples, uint32_t serial, bool loop);

// The largest magnitude of the decoded file's samples (1 = full scale); 0 when it cannot be
// decoded. Coding moves a clip's peak by a few tenths of a decibel, which this lets the
// generator correct.
double decodedPeak(const std::filesystem::path& path);

}  // namespace soundgen
