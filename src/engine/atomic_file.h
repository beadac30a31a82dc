#pragma once
// Whole-file reads and crash-safe writes: the new contents go to "<file>.tmp", are flushed to
// the disk, and then renamed over the file, so a crash leaves either the old or the new file.
#include <optional>
#include <string>

namespace eng::files {

std::optional<std::string> ReadAll(const std::string& path);
bool WriteAtomic(const std::string& path, const std::string& contents);
// Renames a damaged file to "<file>.corrupt-<n>" (first free n from 1); returns the new name.
std::string KeepAside(const std::string& path);

}  // namespace eng::files
