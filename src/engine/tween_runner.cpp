#include "engine/tween_runner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/runtime.h"
#include "engine/world.h"
#include "platform/time.h"

namespace eng::tw {
namespace {
constexpr double kEps = 1e-6;
constexpr double kIdle = std::numeric_limits<double>::infinity();
// A frame that wakes a hair before a step (clock rounding) still counts as that step.
constexpr double kStepSlack = 1e-3;

// Steps fall on whole steps of the real clock, not of each tween's own time, so that all the
// decorations of one rate change on the same frames, and rates that divide each other share
// theirs (the light at 30 and a pulse at 15: 30 frames a second, not 45).
int64_t StepNow(const eng::tw::TweenData& t) {
  return static_cast<int64_t>(std::floor(eng::time::RealTime() * t.stepRate + kStepSlack));
}

// Restores the entry/exit depth counter even when a completion action throws.
struct Busy {
  int& n;
  explicit Busy(int& c) : n(c) { ++n; }
  ~Busy() { --n; }
};
}  // namespace

Runner& Runner::Get() {
  static Runner runner;
  return runner;
}

TweenData& Runner::Create(TweenData::Kind kind, SceneObject* owner) {
  auto t = std::make_unique<TweenData>();
  t->kind = kind;
  t->handle = next_++;
  t->ownerId = owner ? owner->id() : 0;
  t->birthFrame = time::FrameCount();
  TweenData* raw = t.get();
  byHandle_[raw->handle] = raw;
  all_.push_back(std::move(t));
  return *raw;
}

TweenData* Runner::Find(uint64_t handle) {
  auto it = byHandle_.find(handle);
  return it == byHandle_.end() || !it->second->alive ? nullptr : it->second;
}

bool Runner::OwnerAlive(const TweenData& t) const {
  return t.ownerId == 0 || World::Get().Lookup(t.ownerId) != nullptr;
}

void Runner::Kill(TweenData& t) {
  if (!t.alive) return;
  t.alive = false;
  for (auto& item : t.items)
    if (TweenData* c = Find(item.child)) Kill(*c);
}

double Runner::TotalDuration(const TweenData& t) const {
  double d = t.duration;
  if (t.kind == TweenData::Kind::Sequence) {
    d = t.seqEnd;
    for (const auto& item : t.items) {
      auto it = byHandle_.find(item.child);
      if (item.child && it != byHandle_.end())
        d = std::max(d, item.at + it->second->delay + TotalDuration(*it->second));
      else d = std::max(d, static_cast<double>(item.at));
    }
    return d * std::max(1, t.loops);  // the sequence's own loops
  }
  return d * std::max(1, t.loops);
}

namespace {
double OneLoop(const Runner& r, const TweenData& t) { return r.TotalDuration(t) / std::max(1, t.loops); }
}  // namespace

void Runner::Split(const TweenData& t, double tt, int& loopIdx, double& frac, bool& done) const {
  const double d = OneLoop(*this, t);
  const bool finite = t.loops >= 0;
  const int loops = std::max(1, t.loops);
  done = false;
  if (d <= kEps) {
    loopIdx = finite ? loops - 1 : 0;
    frac = 1;
    done = true;  // an endless loop of nothing would spin forever: it just completes
  } else if (finite && tt >= d * loops - kEps) {
    loopIdx = loops - 1;
    frac = 1;
    done = true;
  } else {
    loopIdx = static_cast<int>(std::floor(tt / d));
    frac = std::clamp((tt - loopIdx * d) / d, 0.0, 1.0);
  }
}

void Runner::Render(TweenData& t, int loopIdx, double frac) {
  if (t.kind == TweenData::Kind::Sequence) {
    if (loopIdx != t.lastLoop) {
      // Crossing into a new repetition: the previous one first runs to its end (its last
      // callbacks fire), then a restarting sequence puts everything back at the start.
      if (t.lastLoop >= 0 && loopIdx > t.lastLoop) {
        DriveSequence(t, t.lastLoop, 1.0);
        if (!t.alive) return;
        if (t.loopType != LoopType::Yoyo) Rewind(t);
      }
      for (auto& item : t.items) item.done = false;
      t.lastLoop = loopIdx;
    }
    DriveSequence(t, loopIdx, frac);
    return;
  }
  if (!t.apply) return;
  const bool backward = t.loopType == LoopType::Yoyo && (loopIdx % 2) == 1;
  float e = Evaluate(t.ease, static_cast<float>(backward ? 1 - frac : frac));
  if (t.loopType == LoopType::Incremental) e += static_cast<float>(loopIdx);
  t.apply(t, e);
}

void Runner::DriveSequence(TweenData& t, int loopIdx, double frac) {
  const bool backward = t.loopType == LoopType::Yoyo && (loopIdx % 2) == 1;
  const double p = backward ? 1 - frac : frac;
  const double st = Evaluate(t.ease, static_cast<float>(p)) * OneLoop(*this, t);
  for (size_t i = 0; i < t.items.size() && t.alive; ++i) {
    SeqItem& item = t.items[i];
    const double local = st - item.at;
    if (!item.child) {
      if (!item.done && !backward && local >= -kEps) {
        item.done = true;
        auto fn = item.callback;  // the callback may add to this sequence
        if (fn) fn();
      }
      continue;
    }
    DriveChild(item, local, backward);
  }
}

void Runner::DriveChild(SeqItem& item, double local, bool backward) {
  TweenData* c = Find(item.child);
  if (!c) return;
  if (!OwnerAlive(*c)) {
    Kill(*c);
    return;
  }
  const bool before = local < c->delay - kEps;
  if (!backward) {
    // A finished child is left alone, so a later child on the same value keeps its result;
    // one that has not begun yet leaves the value to the children before it.
    if (item.done || before) return;
  } else if (before) {
    if (item.done || !c->started) return;
    item.done = true;  // going back past its start: put it at its start once
    local = c->delay;
  }
  if (!c->started) {
    c->started = true;
    if (c->start) c->start(*c);
    if (!c->alive) return;
  }
  const double total = TotalDuration(*c);
  const double tt = std::clamp(local - c->delay, 0.0, total);
  int loopIdx;
  double frac;
  bool done;
  Split(*c, tt, loopIdx, frac, done);
  if (tt >= total - kEps) done = true;
  Render(*c, loopIdx, frac);
  if (!c->alive) return;
  if (c->onUpdate) c->onUpdate();
  if (done && !backward && !item.done) {
    item.done = true;
    RunCompletion(*c);
  }
}

void Runner::Rewind(TweenData& t) {
  for (auto it = t.items.rbegin(); it != t.items.rend(); ++it) {
    it->done = false;
    TweenData* c = Find(it->child);
    if (!c || !c->started || !OwnerAlive(*c)) continue;
    if (c->kind == TweenData::Kind::Sequence) {
      Rewind(*c);
      c->lastLoop = -1;
    } else if (c->apply) {
      c->apply(*c, Evaluate(c->ease, 0));
    }
  }
}

void Runner::RunCompletion(TweenData& t) {
  // Copies: the action may kill this tween or add tweens (which may move all_).
  auto action = t.action;
  auto done = t.onComplete;
  if (action) action();
  if (done && (t.ownerId == 0 || OwnerAlive(t))) done();
}

bool Runner::StepTop(TweenData& t) {
  if (!OwnerAlive(t)) {
    Kill(t);
    return true;
  }
  if (t.elapsed < t.delay - kEps) return false;
  if (!t.started) {
    t.started = true;
    if (t.start) t.start(t);
    if (!t.alive) return true;
  }
  int loopIdx;
  double frac;
  bool done;
  const double tt = std::max(0.0, t.elapsed - t.delay);
  Split(t, tt, loopIdx, frac, done);
  if (t.stepRate > 0 && !done) {
    // Stepped: nothing changes until the next whole step; the end is drawn on time.
    const int64_t step = StepNow(t);
    if (step == t.lastStep) return false;
    t.lastStep = step;
  }
  Render(t, loopIdx, frac);
  if (!t.alive) return true;
  if (t.onUpdate) t.onUpdate();
  if (!t.alive) return true;
  if (done) {
    Kill(t);
    RunCompletion(t);
  }
  return done;
}

void Runner::Update(float gameDt, float realDt) {
  {
    Busy busy(busy_);
    const long frame = time::FrameCount();
    const size_t n = all_.size();
    for (size_t i = 0; i < n && i < all_.size(); ++i) {
      TweenData& t = *all_[i];
      if (!t.alive || t.parent || t.paused || t.birthFrame == frame) continue;
      t.elapsed += t.realtime ? realDt : gameDt;
      StepTop(t);
      // The frame after a tween's last one draws its object at rest (a scale animation's last
      // step is drawn from the animation's raster).
      if (!t.alive) RequestFrame();
    }
  }
  Compact();
}

void Runner::Finish(TweenData& t) {
  if (!t.alive) return;
  if (!OwnerAlive(t)) {
    Kill(t);
    return;
  }
  Busy busy(busy_);
  if (!t.started) {
    t.started = true;
    if (t.start) t.start(t);
    if (!t.alive) return;
  }
  // Endless loops end at the end of the loop they are in.
  int loopIdx = std::max(1, t.loops) - 1;
  if (t.loops < 0) {
    const double d = OneLoop(*this, t);
    loopIdx = d > kEps ? static_cast<int>(std::floor(std::max(0.0, t.elapsed - t.delay) / d)) : 0;
  }
  Render(t, loopIdx, 1.0);
  if (!t.alive) return;
  if (t.onUpdate) t.onUpdate();
  if (!t.alive) return;
  Kill(t);
  RunCompletion(t);
}

void Runner::CompleteAll() {
  std::vector<uint64_t> snapshot;
  for (auto& t : all_)
    if (t->alive && !t->parent) snapshot.push_back(t->handle);
  for (uint64_t h : snapshot)
    if (TweenData* t = Find(h)) Finish(*t);
  Compact();
}

void Runner::KillAll(bool complete) {
  if (complete) {
    CompleteAll();
    return;
  }
  for (auto& t : all_) t->alive = false;
  Compact();
}

int Runner::KillOwner(uint64_t ownerId, bool complete) {
  if (ownerId == 0) return 0;
  std::vector<uint64_t> hit;
  for (auto& t : all_)
    if (t->alive && t->ownerId == ownerId) hit.push_back(t->handle);
  for (uint64_t h : hit) {
    TweenData* t = Find(h);
    if (!t) continue;
    if (complete && !t->parent) Finish(*t);
    else Kill(*t);
  }
  Compact();
  return static_cast<int>(hit.size());
}

void Runner::Reset() {
  all_.clear();
  byHandle_.clear();
  busy_ = 0;
}

int Runner::ActiveCount() const {
  int n = 0;
  for (auto& t : all_)
    if (t->alive && !t->parent) ++n;
  return n;
}

double Runner::NextDue(float timeScale) const {
  double due = kIdle;
  for (auto& t : all_) {
    if (!t->alive || t->parent || t->paused) continue;
    double rem;
    if (t->kind == TweenData::Kind::Delayed) rem = t->delay + t->duration - t->elapsed;
    else if (t->elapsed < t->delay) rem = t->delay - t->elapsed;
    else if (t->stepRate > 0) {
      const int64_t step = StepNow(*t);
      if (step != t->lastStep) return 0;  // a step not drawn yet
      rem = static_cast<double>(step + 1) / t->stepRate - time::RealTime();
      if (t->loops >= 0) {  // and its end on time
        const double end = TotalDuration(*t) - (t->elapsed - t->delay);
        rem = std::min(rem, t->realtime ? end : timeScale > 0 ? end / timeScale : kIdle);
      }
      if (!t->realtime && !(timeScale > 0)) rem = kIdle;  // game time stands still
      due = std::min(due, std::max(0.0, rem));
      continue;
    } else return 0;
    if (!t->realtime) rem = timeScale > 0 ? rem / timeScale : kIdle;
    due = std::min(due, std::max(0.0, rem));
  }
  return due;
}

void Runner::AddToSequence(TweenData& seq, TweenData& child, float at) {
  if (&seq == &child || child.parent) return;
  child.parent = seq.handle;
  if (child.loops < 0) child.loops = 1;  // an endless child would never let the sequence end
  seq.items.push_back({at, child.handle, {}, false});
}

void Runner::Compact() {
  if (busy_ > 0) return;
  auto dead = [](const std::unique_ptr<TweenData>& t) { return !t->alive; };
  if (std::none_of(all_.begin(), all_.end(), dead)) return;
  for (auto& t : all_)
    if (!t->alive) byHandle_.erase(t->handle);
  all_.erase(std::remove_if(all_.begin(), all_.end(), dead), all_.end());
}

}  // namespace eng::tw
