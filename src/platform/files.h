#pragma once
// Whole files in the data folder: reads, crash-safe writes (the new contents go to
// "<file>.tmp", are flushed to the disk and renamed over the file, so a crash leaves either
// the old or the new file), existence and renaming. Main thread; every call blocks.
#include <optional>
#include <string>

namespace eng::files {

std::optional<std::string> ReadAll(const std::string& path);
bool WriteAtomic(const std::string& path, const std::string& contents);
bool Exists(const std::string& path);
// Renames `from` to `to` (replacing nothing: false when `to` exists or the rename fails).
bool RenameFresh(const std::string& from, const std::string& to);

}  // namespace eng::files
