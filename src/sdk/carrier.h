#pragma once
// The object on which the desktop SDKs run their timers: it survives scene changes, and its
// callbacks run from the frame loop on the main thread.
#include <functional>

#include "platform/scene.h"

namespace sdk {

eng::SceneObject* Carrier();
// Runs fn after `seconds` of real time, from the frame loop, never inside the calling function
// (0: later in this frame or the next).
void After(float seconds, std::function<void()> fn);

}  // namespace sdk
