#pragma once
// Frame clocks. Game time is scaled by the time scale; real time is not. Both are
// virtual on the headless backend, so tests advance them exactly.

namespace eng::time {

float DeltaTime();          // game seconds of the current frame (scaled)
float UnscaledDeltaTime();  // real seconds of the current frame
double Time();              // game seconds since start
double RealTime();          // real seconds since start
float TimeScale();
void SetTimeScale(float scale);
long FrameCount();

}  // namespace eng::time
