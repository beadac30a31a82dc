#pragma once
// What the fuzz targets share: bytes as text, and a check that stops the run (a finding)
// when a property of the parser does not hold.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// A broken promise is as much a finding as a crash.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

// A fresh data folder in memory (/dev/shm) when there is one, else in the temporary folder,
// removed when the fuzzer exits: the stores sync every write to their disk. Empty on failure.
inline std::string MemoryDataDir(const char* tag) {
  namespace fs = std::filesystem;
  std::string tmpl = (fs::exists("/dev/shm") ? std::string("/dev/shm") : fs::temp_directory_path().string()) +
                     "/tessera-fuzz-" + tag + "-XXXXXX";
  if (!::mkdtemp(tmpl.data())) return "";
  static std::string made;
  made = tmpl;
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(made, ec);
  });
  return tmpl;
}

}  // namespace fuzz
