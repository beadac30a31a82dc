#pragma once
// Whole files in the data folder: reads, crash-safe writes, appends, existence and renaming;
// and files from outside the game read and written with every step checked. Every call
// blocks its caller; none waits on a file's kind (a FIFO, a device) or follows a link it did
// not expect.
//
// A crash-safe write puts the new contents in a temporary file of a name of its own, created
// exclusively in the same folder (so nothing that already lies there — a FIFO, a link, another
// writer's temporary — is opened or written through), flushes it to the disk and renames it
// over the file: a crash leaves the old file or the new one, and two writers of one file each
// land whole. While another copy of the game holds the data folder this one writes nothing
// there (engine/instance_lock.h).
#include <cstddef>
#include <optional>
#include <string>

namespace eng::files {

std::optional<std::string> ReadAll(const std::string& path);
// Replaces the whole file crash-safely (see above). A write that fails for want of space asks
// the caches to give room back and tries once more. False, with the reason in error, when it
// could not be written; true also when the data folder is read-only for this copy of the game
// (said once at start).
bool WriteAtomic(const std::string& path, const std::string& contents, std::string* error = nullptr);
// Appends to a regular file (created when missing); a FIFO, device or link there is refused,
// never waited on. Nothing is written while the data folder is read-only (true).
bool AppendRegular(const std::string& path, const std::string& text, std::string* error = nullptr);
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
// close, so a full disk or a device that refuses data is reported; a FIFO nobody reads is an
// error, not a wait. Not atomic: for exports (screenshots, dumps), not for stores.
bool WriteWhole(const std::string& path, const std::string& contents, std::string* error = nullptr);

}  // namespace eng::files
