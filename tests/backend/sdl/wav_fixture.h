#pragma once
// A short tone written as a 16-bit mono WAV, so audio tests do not depend on generated assets.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace eng::sdl::testing {

inline std::string WriteTone(const std::string& name, double seconds, int rate = 22050, double amplitude = 8000) {
  // One folder per process: ctest runs the tests of this file side by side, and a tone being
  // rewritten by one of them must never be half-read by another.
  auto dir = std::filesystem::temp_directory_path() / ("tessera_sdl_tests_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / (name + ".wav")).string();
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t frames = static_cast<uint32_t>(seconds * rate);
  out.write("RIFF", 4);
  u32(36 + frames * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(frames * 2);
  for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(amplitude * std::sin(i * 0.1))));
  return path;
}

}  // namespace eng::sdl::testing
