#pragma once
// Length of a sound file in seconds, read from its headers without decoding it: 16-bit PCM WAV
// (the "fmt " and "data" chunks) and Ogg Vorbis (the sample rate of the identification header
// and the granule position of the last page). 0 when the file is missing or not understood.
// Every backend answers ClipLength with it, so the game times its sounds the same everywhere.
#include <string>

namespace eng {

float ClipSeconds(const std::string& path);

}  // namespace eng
