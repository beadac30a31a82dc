#pragma once
// Whole-file reads and crash-safe writes: the new contents go to "<file>.tmp", are flushed to
// the disk, and then renamed over the file, so a crash leaves either the old or the new file.
#include <optional>
#include <string>

#include "platform/files.h"

namespace eng::files {

// Renames a damaged file to "<file>.corrupt-<n>" (first free n from 1); returns the new name.
std::string KeepAside(const std::string& path);

}  // namespace eng::files
