#pragma once
// Engine-side resource lookups the platform header does not offer to the game.
#include <string>

namespace eng::resources {
// File of a clip "Sounds/move" (generated assets first), or empty when there is none.
std::string ClipPath(const std::string& clip);
}  // namespace eng::resources
