#pragma once
// The clock's pieces in the game scene: a frame in the strip between the score and the board
// holding the alarm-clock icon, the bar on its track with the seconds written across it, and
// the template of the flying "+n" label. The frame starts hidden; only the timed mode shows it.
#include "platform/scene.h"

namespace block {

class TimeCount;

namespace clock_view {

constexpr float kFrameY = 4.6f;  // world y of the bar's centre

TimeCount* Build(eng::SceneObject* parent = nullptr);
// `dump` field "clock": {"countTimeLeft": seconds} in the timed mode, null otherwise.
void RegisterAutomation();

}  // namespace clock_view

}  // namespace block
