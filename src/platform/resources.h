#pragma once
// Read-only game resources. Text resources live in assets/data/<name>.json or .txt (a name may
// contain folders: "Help/help_start_0"); sound clips are the .ogg (or .wav) files of a folder
// under the generated assets (build/.../assets/<folder>/) or assets/<folder>/.
#include <optional>
#include <string>
#include <vector>

namespace eng::resources {

std::optional<std::string> LoadText(const std::string& name);
// Names (file stems) of every clip of a resource folder, sorted.
std::vector<std::string> AllClips(const std::string& folder);
// Any text file below the assets folder by its relative path ("sudoku/config.json"), and the
// names of the files of one asset folder with that extension, sorted ("0001.txt", ...).
std::optional<std::string> LoadAsset(const std::string& relativePath);
std::vector<std::string> ListAssets(const std::string& folder, const std::string& extension);
// Full path of an art file "assets/art/<image>.svg", or empty when missing.
std::string ArtPath(const std::string& image);
// Full path of a file below the assets folder by its relative path, or empty when missing
// (an installed copy's assets are wherever TESSERA_ASSETS says, not where it was built).
std::string AssetPath(const std::string& relativePath);
// Override the asset roots (tests); by default the build's asset folders are used.
void SetRoots(const std::string& assets, const std::string& generatedAssets);

}  // namespace eng::resources
