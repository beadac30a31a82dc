/*
 * Passes text to SDL as a C string, so an embedded NUL ends it.
 */
#include "backend/sdl/sdl_clipboard.h"

#include <SDL.h>

namespace eng::sdl {

bool SetClipboardText(const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace eng::sdl
