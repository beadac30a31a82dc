// The first touch (or the primary mouse button standing in for it), the back key, keys and
// typed text, built once per frame from the device's events.
#include "platform/input.h"

#include <deque>
#include <set>

#include "engine/frame_steps.h"

namespace eng {
namespace {
using T = DeviceEvent::Type;

struct InputState {
  std::deque<DeviceEvent> pending;
  std::vector<DeviceEvent> injected;
  bool down = false;
  bool present = false;  // a touch to report this frame
  input::TouchPhase phase = input::TouchPhase::Ended;
  Vec2 pos;
  bool back = false, backspace = false;
  std::set<std::string> keys;
  std::vector<std::string> keysInOrder;  // as pressed, repeats kept (backspace too)
  std::string typed;
  std::function<bool()> backInterceptor;
};

InputState& S() {
  static InputState s;
  return s;
}

bool IsPress(T t) { return t == T::MouseDown || t == T::TouchDown; }
bool IsRelease(T t) { return t == T::MouseUp || t == T::TouchUp || t == T::TouchCancel; }
bool IsMove(T t) { return t == T::MouseMove || t == T::TouchMove; }
}  // namespace

namespace input_state {

void Reset() { S() = InputState{}; }

void Inject(const DeviceEvent& ev) { S().injected.push_back(ev); }

bool Active() { return S().down || S().present || !S().pending.empty() || !S().injected.empty(); }

Vec2 LastPosition() { return S().pos; }

void BeginFrame(const std::vector<DeviceEvent>& deviceEvents, std::vector<DeviceEvent>& appEvents) {
  InputState& s = S();
  for (const auto& e : deviceEvents) s.pending.push_back(e);
  for (const auto& e : s.injected) s.pending.push_back(e);
  s.injected.clear();
  s.back = s.backspace = false;
  s.keys.clear();
  s.keysInOrder.clear();
  s.typed.clear();
  if (s.down) s.phase = input::TouchPhase::Stationary;
  s.present = s.down;

  bool changed = false;  // a press or release already taken this frame
  while (!s.pending.empty()) {
    const DeviceEvent ev = s.pending.front();
    if (IsPress(ev.type)) {
      if (s.down) {  // a second finger or a duplicate: only the first touch is followed
        s.pending.pop_front();
        continue;
      }
      if (changed) break;
      s.down = s.present = changed = true;
      s.phase = input::TouchPhase::Began;
      s.pos = ev.position;
    } else if (IsRelease(ev.type)) {
      if (!s.down) {
        s.pending.pop_front();
        continue;
      }
      if (changed) break;
      changed = true;
      s.down = false;
      s.present = true;
      s.phase = ev.type == T::TouchCancel ? input::TouchPhase::Canceled : input::TouchPhase::Ended;
      if (ev.type != T::TouchCancel) s.pos = ev.position;
    } else if (IsMove(ev.type)) {
      // The frame of a press reports where the finger went down (what a pick-up hit-tests);
      // moves after it count from the next frame.
      if (changed && s.phase == input::TouchPhase::Began) break;
      if (s.down && !(ev.position == s.pos) && s.phase != input::TouchPhase::Began) s.phase = input::TouchPhase::Moved;
      s.pos = ev.position;
    } else if (ev.type == T::Key) {
      if (ev.key == "back") s.back = true;
      else if (ev.key == "backspace") s.backspace = true;
      else s.keys.insert(ev.key);
      if (ev.key != "back") s.keysInOrder.push_back(ev.key);
    } else if (ev.type == T::Text) {
      s.typed += ev.key;
    } else {
      appEvents.push_back(ev);
    }
    s.pending.pop_front();
  }
  if (s.back && s.backInterceptor && s.backInterceptor()) s.back = false;
}

}  // namespace input_state

namespace input {

int TouchCount() { return S().present ? 1 : 0; }

Touch GetTouch(int index) {
  Touch t;
  if (index != 0 || !S().present) {
    t.phase = TouchPhase::Ended;
    return t;
  }
  t.fingerId = 0;
  t.position = S().pos;
  t.phase = S().phase;
  return t;
}

bool BackPressed() { return S().back; }
bool KeyPressed(const std::string& name) { return S().keys.count(name) > 0; }
const std::vector<std::string>& KeysInOrder() { return S().keysInOrder; }
const std::string& TypedText() { return S().typed; }
bool BackspacePressed() { return S().backspace; }
void SetBackInterceptor(std::function<bool()> interceptor) { S().backInterceptor = std::move(interceptor); }

}  // namespace input
}  // namespace eng
