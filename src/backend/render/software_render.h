#pragma once
// Screenshots without a window: the headless backend renders its last DrawList through SDL's
// software renderer and saves a PNG. Works with no video driver at all (SDL_VIDEODRIVER=dummy
// or none initialised).
#include <string>

#include "engine/backend.h"

namespace eng::sdl {

// Renders the list at list.windowSize pixels and writes it to path as PNG. False (and a log
// line) when the size is unusable or the file cannot be written.
bool RenderToPng(const DrawList& list, const std::string& path);

}  // namespace eng::sdl
