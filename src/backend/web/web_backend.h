#pragma once
// The browser's backend: the SDL window, whose Emscripten video and audio draw on the page's
// canvas and play through Web Audio, paced by the page's animation frames instead of sleeps;
// the page's visibility is the phone's background (the game pauses and saves, the sound stops),
// and links open in a new tab. The data folder lives in IndexedDB (page/storage.js).
#include <memory>

#include "engine/backend.h"

namespace eng::web {

constexpr const char* kDataDir = "/data";  // mirrored to IndexedDB by page/storage.js

// nullptr, with a log line, when SDL's video cannot start on the page's canvas.
std::unique_ptr<Backend> CreateWebBackend(Vec2 windowSize);

// Runs the started engine's frames from the page's animation frames until the game quits, then
// pauses and saves it as the desktop does on closing, and tells the page. Returns to the
// browser at once (the frames go on after main has returned).
void RunInBrowser(std::unique_ptr<Backend> backend);

}  // namespace eng::web
