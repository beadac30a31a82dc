#pragma once
// Engine side of automation: the queue of virtual input and waits that the script runner plays
// frame by frame, the registered commands, and the click target lookup shared with the test
// harness.
#include <deque>
#include <optional>
#include <string>

#include "engine/backend.h"
#include "platform/automation.h"

namespace eng::automation {

struct Action {
  enum class Kind { Event, Wait, Drag } kind = Kind::Event;
  DeviceEvent event{DeviceEvent::Type::MouseMove, {}, {}};
  double seconds = 0;
  double startedAt = -1;
  // A drag: down at `from`, then move k of `steps` along the line to `to` at k * seconds /
  // steps after the down, then up. Its moves are made as the frames pass, not queued up front.
  Vec2 from, to;
  int steps = 0;
  int step = -1;  // -1: not down yet; 0..steps-1: moves made; steps: the moves are done
};

std::deque<Action>& Queue();
void QueueEvent(const DeviceEvent& ev);
void QueueDrag(Vec2 from, Vec2 to, double seconds);
const CommandFn* FindCommand(const std::string& name);
// Window-pixel centre of the visible, active Button object named `name`; an error otherwise
// (missing, hidden, or covered by another interface target).
std::optional<Vec2> ClickPoint(const std::string& name, std::string* error);

}  // namespace eng::automation
