/*
 * Keeps the virtual input and named hooks that let the program be driven and inspected from
 * outside. The queueing functions append touches, drags and waits to one shared queue, and Queue()
 * hands it out by reference for a player to consume. Registered commands and dump fields live in
 * the same static state. ClickPoint turns a button's name into a window pixel, and Dump gathers
 * engine figures and the registered fields into one Json object.
 */
#include "platform/automation.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

// GCC says it builds with the address sanitizer by a macro, clang by a feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSERA_CLANG_ASAN 1
#endif
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(TESSERA_CLANG_ASAN)
// The address sanitizer's allocator replaces glibc's and answers for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/automation_queue.h"
#include "engine/engine.h"
#include "engine/frame_steps.h"
#include "engine/runtime.h"
#include "engine/world.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/scenes.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace eng::automation {
namespace {
// lastTouch is where the newest queued down, move or drag ends. QueueTouchUp takes no position and
// lifts there.
struct State {
  std::vector<std::pair<std::string, std::function<Json()>>> fields;  // in registration order
  std::map<std::string, CommandFn> commands;
  std::deque<Action> queue;
  Vec2 lastTouch;
};
// Built on the first call, so other files may register during static initialisation, whatever the
// order.
State& S() {
  static State s;
  return s;
}
DeviceEvent Ev(DeviceEvent::Type t, Vec2 p = {}) { return DeviceEvent{t, p, {}}; }

// The process's resident memory and the bytes its heap holds, in KiB (null where the platform
// does not say): what a long-session measurement plots.
Json MemoryField() {
  Json m = Json::MakeObject();
  Json rss;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    long pages = 0, resident = 0;
    // The second number of statm is resident pages. With 4096-byte pages, 500 of them give 500 * 4
    // = 2000 KiB.
    if (std::fscanf(f, "%ld %ld", &pages, &resident) == 2)
      rss = Json(static_cast<int64_t>(resident) * (sysconf(_SC_PAGESIZE) / 1024));
    std::fclose(f);
  }
  m.Set("rssKb", std::move(rss));
#if defined(__SANITIZE_ADDRESS__) || defined(TESSERA_CLANG_ASAN)
  m.Set("heapKb", static_cast<int64_t>(__sanitizer_get_current_allocated_bytes() / 1024));
#elif defined(__GLIBC__)
  const struct mallinfo2 mi = mallinfo2();
  m.Set("heapKb", static_cast<int64_t>((mi.uordblks + mi.hblkhd) / 1024));  // in use: small blocks and mapped ones
#else
  m.Set("heapKb", Json());
#endif
  return m;
}
}  // namespace

// A name registered again swaps its function in place, so the field keeps its position in the
// dump.
void RegisterDumpField(const std::string& name, std::function<Json()> field) {
  for (auto& [n, f] : S().fields)
    if (n == name) {
      f = std::move(field);
      return;
    }
  S().fields.emplace_back(name, std::move(field));
}

void RegisterCommand(const std::string& name, CommandFn fn) { S().commands[name] = std::move(fn); }

std::deque<Action>& Queue() { return S().queue; }

void QueueEvent(const DeviceEvent& ev) {
  Action a;
  a.kind = Action::Kind::Event;
  a.event = ev;
  S().queue.push_back(a);
}

void QueueDrag(Vec2 from, Vec2 to, double seconds) {
  Action a;
  a.kind = Action::Kind::Drag;
  a.from = from;
  a.to = to;
  a.seconds = seconds;
  // Sixty moves a second: 0.5 s gives 30. A drag of 0 s still gets one move, as the step time is
  // seconds / steps.
  a.steps = std::max(1, static_cast<int>(std::lround(seconds * 60)));
  // Set when queued, not when played, so an up queued next already knows the end point.
  S().lastTouch = to;
  S().queue.push_back(a);
}

void QueueTouchDown(float x, float y) {
  S().lastTouch = {x, y};
  QueueEvent(Ev(DeviceEvent::Type::TouchDown, {x, y}));
}
void QueueTouchMove(float x, float y) {
  S().lastTouch = {x, y};
  QueueEvent(Ev(DeviceEvent::Type::TouchMove, {x, y}));
}
void QueueTouchUp() { QueueEvent(Ev(DeviceEvent::Type::TouchUp, S().lastTouch)); }
void QueueWait(float seconds) {
  Action a;
  a.kind = Action::Kind::Wait;
  // Negative, NaN and infinite waits become 0; an infinite one would hold up everything queued
  // behind it.
  a.seconds = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  S().queue.push_back(a);
}

// The pointer stays valid while other commands are added, since map nodes do not move. Registering
// the same name again changes the function behind it.
const CommandFn* FindCommand(const std::string& name) {
  auto it = S().commands.find(name);
  return it == S().commands.end() ? nullptr : &it->second;
}

// The first usable button of that name wins; a hidden namesake only changes the error text.
// `error` may be null.
std::optional<Vec2> ClickPoint(const std::string& name, std::string* error) {
  SceneObject* target = nullptr;
  bool hidden = false;
  for (SceneObject* o : World::Get().Live()) {
    if (o->name != name || !o->GetComponent<Button>()) continue;
    if (!o->ActiveInHierarchy() || !o->collider() || !o->collider()->enabled) {
      hidden = true;
      continue;
    }
    target = o;
    break;
  }
  if (!target) {
    if (error) *error = hidden ? "button " + name + " is not visible" : "no button named " + name;
    return std::nullopt;
  }
  if (!target->WorldGroupBlocksTaps()) {
    // A screen or popup that is hidden (transparent and taking no taps) holds it.
    if (error) *error = "button " + name + " is in a hidden group that takes no taps";
    return std::nullopt;
  }
  const Vec3 s = target->LossyScale();
  const Vec2 off = target->collider()->offset;
  // The collider offset is in the object's own units, so it is scaled first: offset 10 at scale 2
  // moves the point 20 world units.
  const Vec3 centre = target->Position() + Vec3{off.x * s.x, off.y * s.y, 0};
  const Vec2 px = camera::WorldToScreen(centre);
  const Rect vp = camera::Viewport();
  if (!vp.Contains(px)) {
    if (error) *error = "button " + name + " is outside the screen";
    return std::nullopt;
  }
  // Looks up what lies at that pixel and compares objects, not names, so a namesake in front
  // counts as covering it.
  if (SceneObject* front = UiTargetAt(camera::ScreenToWorld(px).xy()); front != target) {
    // Nothing hit at its own centre: usually a button still shrunk to nothing by an entrance.
    if (error) {
      *error = front ? "button " + name + " is covered by " + front->name
                     : "button " + name + " cannot be tapped at its centre (no size yet?)";
    }
    return std::nullopt;
  }
  return px;
}

// Reading has a side effect: the pacing counters restart, so two dumps in a row do not report the
// same frames.
Json Dump() {
  Json d = Json::MakeObject();
  d.Set("scene", scenes::ActiveName());
  d.Set("time", time::RealTime());
  d.Set("frame", static_cast<int64_t>(time::FrameCount()));
  const Backend* device = engine::CurrentBackend();
  // No device and a device that does not count its frames both give -1, written as null.
  const int64_t drawn = device ? device->DrawnFrames() : -1;
  d.Set("drawn", drawn >= 0 ? Json(drawn) : Json());
  d.Set("gameTime", time::Time());
  RuntimeState& rt = RT();
  d.Set("away", rt.paused);
  if (device && !device->IsHeadless()) {
    Json pacing = Json::MakeObject();
    pacing.Set("fullRate", static_cast<int64_t>(rt.fullRateFrames));
    pacing.Set("slept", static_cast<int64_t>(rt.sleptFrames));
    pacing.Set("longestSleep", rt.longestSleep);
    d.Set("pacing", std::move(pacing));
  } else {
    d.Set("pacing", Json());
  }
  // Cleared even when pacing was written as null.
  rt.fullRateFrames = rt.sleptFrames = 0;
  rt.longestSleep = 0;
  Json sounds = Json::MakeArray();
  for (const audio::PlayedSound& p : audio::TakePlayed()) {
    Json s = Json::MakeObject();
    s.Set("name", p.name);
    s.Set("volume", static_cast<double>(p.volume));
    s.Set("time", p.time);
    sounds.Push(std::move(s));
  }
  d.Set("sounds", std::move(sounds));
  d.Set("memory", MemoryField());
  // Registering during the loop could reallocate the original vector and leave the iteration
  // dangling. A field added that way first shows in the next dump.
  auto fields = S().fields;  // a field may register another
  for (auto& [name, fn] : fields)
    if (fn) d.Set(name, fn());
  return d;
}

// Registered fields and commands stay; only the pending input and the touch position go.
void ResetState() {
  S().queue.clear();
  S().lastTouch = {};
}

}  // namespace eng::automation
