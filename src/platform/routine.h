#pragma once
// Resumable routines: a step function called once per frame until it returns false, bound to
// an owner object (destroyed owner: the routine stops). Waits are expressed with a clock.
#include <functional>

#include "platform/scene.h"

namespace eng {

// step(dt) receives the frame's real delta; return true to be called again next frame.
void StartRoutine(SceneObject* owner, std::function<bool(float dt)> step);
// Calls fn after `seconds` of real time, driven as a routine (framework and services waits).
void WaitThen(SceneObject* owner, float seconds, std::function<void()> fn);

}  // namespace eng
