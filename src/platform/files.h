#pragma once
// Whole files in the data folder: reads, crash-safe writes (the new contents go to
// "<file>.tmp", are flushed to the disk and renamed over the file, so a crash leaves either
// the old or the new file), existence and renaming; and files from outside the game read and
// written with every step checked. Main thread; every call blocks.
#include <cstddef>
#include <optional>
#include <string>

namespace eng::files {

std::optional<std::string> ReadAll(const std::string& path);
bool WriteAtomic(const std::string& path, const std::string& contents);
bool Exists(const std::string& path);
// Renames `from` to `to` (replacing nothing: false when `to` exists or the rename fails).
bool RenameFresh(const std::string& from, const std::string& to);
// Renames a damaged file to "<file>.corrupt-<n>" (first free n from 1); returns the new name.
std::string KeepAside(const std::string& path);
// The whole of a regular file of at most maxBytes. Anything else (a FIFO or device, which
// could block the caller for ever, a folder, a larger file) gives nullopt and, when error is
// given, the reason. Never blocks on the file's kind.
std::optional<std::string> ReadRegular(const std::string& path, size_t maxBytes, std::string* error = nullptr);
// Writes contents as the whole file (created or truncated), checking every write and the
// close, so a full disk or a device that refuses data is reported. Not atomic: for exports
// (screenshots, dumps), not for stores.
bool WriteWhole(const std::string& path, const std::string& contents, std::string* error = nullptr);

}  // namespace eng::files
