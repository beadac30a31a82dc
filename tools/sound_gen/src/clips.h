// Every clip the game plays: the effects and the music loops, rendered, normalised and
// written as "<name>.ogg" (Ogg Vorbis) into the game's "Sounds" resource folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

struct Clip {
  std::string name;
  bool loop = false;  // music: one exact period of a seamless loop
  std::vector<double> samples;
};

// Peak level every clip is normalised to.
inline constexpr double kPeakDbfs = -3.0;

// The names of all clips, effects first, in table order.
std::vector<std::string> clipNames();

// Renders every clip, normalised to kPeakDbfs.
std::vector<Clip> renderAllClips();

// Renders and writes every clip into `folder` (created if missing). Returns the names written;
// throws std::runtime_error naming the clip whose file could not be written.
std::vector<std::string> writeAllClips(const std::filesystem::path& folder);

}  // namespace soundgen
