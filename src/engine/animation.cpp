// The animation step: every Animation is paced here, by what its Advance answers, so the window
// keeps drawing while any animation moves and sleeps only when all of them rest.
#include <cmath>

#include "engine/runtime.h"
#include "platform/scene.h"

namespace eng {

void Animation::OnFrame() {
  const double next = Advance();
  // One more frame after the last step: it draws the object at rest (a scale animation's last
  // step is drawn from the animation's raster, scaled).
  if (next <= 0 || movedLastFrame_) RequestFrame();
  else if (std::isfinite(next)) WakeAt(RT().realTime + next);
  movedLastFrame_ = next <= 0;
}

}  // namespace eng
