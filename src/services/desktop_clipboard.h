#pragma once
// Where a share's text goes on the desktop: the window's clipboard. Header-only so that only
// the program, which has the window, pulls in SDL; without a window (headless) the share is
// only written to the log.
#include <string>

#include "platform/share.h"

#if __has_include(<SDL.h>)
#include <SDL.h>
#define TESSERA_HAVE_SDL_CLIPBOARD 1
#endif

namespace services {

inline void InstallDesktopClipboard() {
#ifdef TESSERA_HAVE_SDL_CLIPBOARD
  eng::share::SetClipboardHandler([](const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;  // no window: the log line is the share
    SDL_SetClipboardText(text.c_str());
  });
#endif
}

}  // namespace services
