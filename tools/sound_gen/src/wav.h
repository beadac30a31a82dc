// Writes 16-bit PCM mono WAV files at the generator's sample rate.
#pragma once

#include <filesystem>
#include <vector>

namespace soundgen {

// `samples` are in [-1, 1]; values beyond are clamped. The file is written to a temporary
// name and renamed into place, so the game never finds a half-written clip.
bool writeWav(const std::filesystem::path& path, const std::vector<double>& samples);

}  // namespace soundgen
