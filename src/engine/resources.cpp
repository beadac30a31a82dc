// Read-only resources from the asset folders: text files, sound clips, art.
#include "platform/resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/atomic_file.h"
#include "engine/resource_paths.h"

#ifndef TESSERA_ASSETS_DIR
// A relative fallback, resolved against the working directory of the process.
#define TESSERA_ASSETS_DIR "assets"
#endif
#ifndef TESSERA_GENERATED_ASSETS_DIR
#define TESSERA_GENERATED_ASSETS_DIR "assets"
#endif

namespace eng::resources {
namespace fs = std::filesystem;
namespace {
// Only the clip lookups search the generated root; text, listed assets and art come from assets
// alone.
struct Roots {
  std::string assets, generated;
};
Roots& R() {
  // Runs once, on the first lookup, so later changes to the environment have no effect. The
  // environment overrides the compiled-in folders, and SetRoots overrides both.
  static Roots roots = [] {
    Roots r{TESSERA_ASSETS_DIR, TESSERA_GENERATED_ASSETS_DIR};
    // An installed copy points at its own folders.
    if (const char* a = std::getenv("TESSERA_ASSETS"); a && *a) r.assets = a;
    // A variable that is set but empty counts as unset.
    if (const char* g = std::getenv("TESSERA_GENERATED_ASSETS"); g && *g) r.generated = g;
    return r;
  }();
  return roots;
}

// Resource names come from data files too: only plain relative names below a root are used.
bool SafeName(const std::string& name) {
  // A leading slash must go because joining an absolute path to a root with fs::path discards the
  // root.
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return false;
  // Compared part by part, so "a..b" passes while "Sounds/../x" is refused.
  for (const auto& part : fs::path(name))
    if (part == ".." || part == ".") return false;
  return true;
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  // The error code overload answers false for a missing or unreachable path instead of throwing.
  return fs::is_regular_file(p, ec);
}
}  // namespace

std::optional<std::string> LoadText(const std::string& name) {
  if (!SafeName(name)) return std::nullopt;
  // The JSON file wins where both exist. The extension is appended, not replaced: "level.1"
  // becomes "level.1.json".
  for (const char* ext : {".json", ".txt"}) {
    const fs::path p = fs::path(R().assets) / "data" / (name + ext);
    if (IsFile(p)) return files::ReadAll(p.string());
  }
  return std::nullopt;
}

std::optional<std::string> LoadAsset(const std::string& relativePath) {
  if (!SafeName(relativePath)) return std::nullopt;
  const fs::path p = fs::path(R().assets) / relativePath;
  if (!IsFile(p)) return std::nullopt;
  return files::ReadAll(p.string());
}

std::vector<std::string> ListAssets(const std::string& folder, const std::string& extension) {
  // Directory order is unspecified; the set makes the result sorted and repeatable.
  std::set<std::string> names;
  if (!SafeName(folder)) return {};
  std::error_code ec;
  // A missing folder sets ec and gives an empty list; an error midway ends the walk with the names
  // found so far. The extension is compared with its dot.
  for (fs::directory_iterator it(fs::path(R().assets) / folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == extension && IsFile(it->path())) names.insert(it->path().filename().string());
  return {names.begin(), names.end()};
}

std::vector<std::string> AllClips(const std::string& folder) {
  // Stems are collected, so move.ogg and move.wav, or the same clip under both roots, give one
  // "move".
  std::set<std::string> names;
  if (!SafeName(folder)) return {};
  for (const std::string& root : {R().generated, R().assets}) {
    // Fresh for each root, so a missing generated folder does not stop the search of the other.
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(root) / folder, ec), end; !ec && it != end; it.increment(ec))
      if ((it->path().extension() == ".ogg" || it->path().extension() == ".wav") && IsFile(it->path()))
        names.insert(it->path().stem().string());
  }
  return {names.begin(), names.end()};
}

std::string AssetPath(const std::string& relativePath) {
  if (!SafeName(relativePath)) return {};
  const fs::path p = fs::path(R().assets) / relativePath;
  return IsFile(p) ? p.string() : std::string();
}

std::string ArtPath(const std::string& image) {
  if (!SafeName(image)) return {};
  const fs::path p = fs::path(R().assets) / "art" / (image + ".svg");
  return IsFile(p) ? p.string() : std::string();
}

std::string ClipPath(const std::string& clip) {
  if (!SafeName(clip)) return {};
  // "Sounds/move" is a folder and a stem; a bare stem is looked for in "Sounds".
  std::vector<std::string> names{clip};
  // The name as given is tried first, under both roots, before the "Sounds" folder.
  if (clip.find('/') == std::string::npos) names.push_back("Sounds/" + clip);
  // The generated clips are Ogg Vorbis; a WAV of the same name serves where there is none.
  for (const std::string& n : names)
    for (const std::string& root : {R().generated, R().assets})
      for (const char* ext : {".ogg", ".wav"}) {
        // The root outranks the extension: "Sounds/move" tries the generated .ogg, the generated
        // .wav, then the .ogg and .wav in assets.
        const fs::path p = fs::path(root) / (n + ext);
        if (IsFile(p)) return p.string();
      }
  return {};
}

void SetRoots(const std::string& assets, const std::string& generatedAssets) {
  // Each lookup reads the roots anew, so the change applies from the next call.
  R().assets = assets;
  R().generated = generatedAssets;
}

}  // namespace eng::resources
