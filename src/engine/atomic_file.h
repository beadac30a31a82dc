#pragma once
// The engine's side of the file helpers (platform/files.h declares them for every layer): the
// one routine every crash-safe writer of the game goes through, the read-only switch of a data
// folder another copy of the game holds, and the sweep of temporaries a crash left behind.
#include <string>

#include "platform/files.h"

namespace eng::files {

// Writes contents to a temporary file made for this write alone (created with O_EXCL and
// O_NOFOLLOW, opened without waiting, in the file's folder), flushes it to the disk when
// `durable`, and renames it over `path`; on any failure the temporary is removed. Returns 0,
// or the errno of the step that failed. Safe from several threads at once.
int ReplaceFile(const std::string& path, const std::string& contents, bool durable);

// Every path inside `folder` is read-only for the rest of the run ("" ends that): writes there
// are skipped and count as done.
void SetReadOnlyFolder(const std::string& folder);
bool IsReadOnly(const std::string& path);

// Whether a file name is one of the temporaries ReplaceFile makes (or an older scheme made).
bool IsTemporaryName(const std::string& fileName);
// Removes the temporaries a killed writer left in `folder` and its subfolders; only for the
// copy of the game that holds the folder, since another writer's would go too. Returns how
// many were removed.
int RemoveStaleTemporaries(const std::string& folder);

// Tests: the names ReplaceFile tries for its temporary, attempt 0, 1, … (nullptr: the usual
// "<file>.<pid>-<count>-<random>.tmp").
using TemporaryNamer = std::string (*)(const std::string& path, unsigned attempt);
void SetTemporaryNamerForTests(TemporaryNamer namer);

}  // namespace eng::files
