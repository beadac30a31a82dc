/*
 * Exposes the frame clocks held in the shared runtime state; the time scale is the one value that
 * can be set here.
 */
#include "platform/time.h"

#include "engine/runtime.h"

namespace eng::time {

float DeltaTime() { return RT().dt; }
float UnscaledDeltaTime() { return RT().unscaledDt; }
double Time() { return RT().gameTime; }
double RealTime() { return RT().realTime; }
float TimeScale() { return RT().timeScale; }
// Negative and NaN scales both fail the comparison and become 0.
void SetTimeScale(float scale) { RT().timeScale = scale > 0 ? scale : 0; }
long FrameCount() { return RT().frameCount; }

}  // namespace eng::time
