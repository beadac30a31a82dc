// The animation step: every Animation is paced here, by what its Advance answers, so the window
// keeps drawing while any animation moves and sleeps only when all of them rest.
#include <cmath>

#include "engine/runtime.h"
#include "platform/scene.h"

namespace eng {

void Animation::OnFrame() {
  const double next = Advance();
  if (next <= 0) RequestFrame();
  else if (std::isfinite(next)) WakeAt(RT().realTime + next);
}

}  // namespace eng
