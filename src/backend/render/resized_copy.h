#pragma once
// A raster resized to another pixel size, for the software path's straight copies: filtered
// bilinearly on premultiplied colour, so transparent texels do not darken the edges.
#include <SDL.h>

namespace eng::sdl {

// A new ARGB8888 surface of w x h (the caller frees it), or nullptr. `art` is ARGB8888 with
// straight alpha.
SDL_Surface* ResizedCopy(const SDL_Surface* art, int w, int h);

}  // namespace eng::sdl
