#pragma once
// The pulse with which every panel of the block game opens and closes: scale to 1.1 times its
// size and back, 0.2 s each way. Closing hides the panel when the pulse ends.
#include <functional>

#include "platform/scene.h"

namespace block_ui {

constexpr float kPulseHalf = 0.2f;

// Whether a panel is open: its frame is there and shown.
inline bool IsShown(const eng::ObjRef& frame) {
  const eng::SceneObject* f = frame.get();
  return f && f->ActiveSelf();
}
// Shows the frame and plays the pulse.
void PulseOpen(eng::SceneObject* frame);
// Plays the pulse, then hides the frame and runs `after` (both skipped if the frame is gone).
void PulseClose(eng::SceneObject* frame, std::function<void()> after);

}  // namespace block_ui
