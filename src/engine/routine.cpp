// Resumable routines and real-time waits, stepped once per frame after the components.
#include "platform/routine.h"

#include <algorithm>
#include <limits>

#include "engine/frame_steps.h"
#include "engine/world.h"
#include "platform/time.h"

namespace eng {
namespace {
struct Routine {
  uint64_t owner = 0;  // 0: no owner
  std::function<bool(float)> step;
  long birthFrame = 0;
  bool alive = true;
};
struct Timer {
  uint64_t owner = 0;
  double due = 0;  // real time
  std::function<void()> fn;
  bool alive = true;
};
std::vector<Routine>& Routines() {
  static std::vector<Routine> r;
  return r;
}
std::vector<Timer>& Timers() {
  static std::vector<Timer> t;
  return t;
}
bool OwnerGone(uint64_t owner) { return owner != 0 && !World::Get().Lookup(owner); }
}  // namespace

void StartRoutine(SceneObject* owner, std::function<bool(float dt)> step) {
  if (!step || (owner && owner->IsDestroyed())) return;
  Routines().push_back({owner ? owner->id() : 0, std::move(step), time::FrameCount(), true});
}

void WaitThen(SceneObject* owner, float seconds, std::function<void()> fn) {
  if (!fn || (owner && owner->IsDestroyed())) return;
  // Counted from the frame after the call, like every other wait of the engine.
  Timers().push_back({owner ? owner->id() : 0, time::RealTime() + std::max(0.0f, seconds), std::move(fn), true});
}

namespace routines {

void Update(float realDt) {
  const long frame = time::FrameCount();
  auto& rs = Routines();
  for (size_t i = 0, n = rs.size(); i < n && i < rs.size(); ++i) {
    if (!rs[i].alive || rs[i].birthFrame == frame) continue;
    if (OwnerGone(rs[i].owner)) {
      rs[i].alive = false;
      continue;
    }
    auto step = rs[i].step;  // the step may start routines (and move the vector)
    if (!step(realDt)) rs[i].alive = false;
  }
  rs.erase(std::remove_if(rs.begin(), rs.end(), [](const Routine& r) { return !r.alive; }), rs.end());

  // Timers due this frame fire in due order (then in the order they were made).
  auto& ts = Timers();
  const double now = time::RealTime() + 1e-6;
  std::vector<size_t> due;
  for (size_t i = 0; i < ts.size(); ++i)
    if (ts[i].alive && ts[i].due <= now) due.push_back(i);
  std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) { return ts[a].due < ts[b].due; });
  std::vector<std::pair<uint64_t, std::function<void()>>> fire;
  for (size_t i : due) {
    ts[i].alive = false;
    fire.emplace_back(ts[i].owner, std::move(ts[i].fn));
  }
  ts.erase(std::remove_if(ts.begin(), ts.end(), [](const Timer& t) { return !t.alive; }), ts.end());
  for (auto& [owner, fn] : fire)
    if (!OwnerGone(owner)) fn();
}

void Reset() {
  Routines().clear();
  Timers().clear();
}

bool AnyRunning() { return !Routines().empty(); }

double NextDue() {
  double due = std::numeric_limits<double>::infinity();
  for (auto& t : Timers())
    if (t.alive) due = std::min(due, std::max(0.0, t.due - time::RealTime()));
  return due;
}

}  // namespace routines
}  // namespace eng
