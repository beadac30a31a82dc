#pragma once
// The players' backend: an SDL2 window, drawn by DrawListRenderer, with SDL_mixer sound and
// real time. Between frames the engine calls WaitFor, which sleeps in SDL_WaitEventTimeout
// until an event or the deadline, so a still screen costs next to no CPU.
#include <memory>

#include "engine/backend.h"

namespace eng::sdl {

struct SdlOptions {
  bool diskCache = true;  // rasterised art kept in "<data>/cache/art" between launches
};

// Opens the window ("Tessera", windowSize pixels, resizable). nullptr, with a log line, when
// SDL's video cannot start.
std::unique_ptr<Backend> CreateSdlBackend(Vec2 windowSize, SdlOptions options = {});

}  // namespace eng::sdl
