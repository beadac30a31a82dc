// The public tween API: handles, the transform / colour / value tweens, delayed calls and
// sequences, all built on the runner.
#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/random_state.h"
#include "engine/tween_runner.h"
#include "engine/world.h"

namespace eng::tw {
namespace {
Runner& R() { return Runner::Get(); }
// Returns null once a tween is dead. The pointer is looked up again for each operation, because
// the runner frees dead tweens when it compacts its list.
TweenData* D(uint64_t handle) { return R().Find(handle); }

// A tween of one value of its target object; the object is looked up again at every step, so
// a destroyed target simply ends the tween.
template <class Start, class Apply>
Tween Leaf(SceneObject* target, float duration, Start start, Apply apply) {
  // The empty handle returned here makes every chained setter a no-op, so callers need not check
  // the target first.
  if (!target || target->IsDestroyed()) return Tween();
  TweenData& t = R().Create(TweenData::Kind::Leaf, target);
  t.duration = std::max(0.0f, duration);
  const uint64_t id = target->id();
  // The runner calls this once, after the delay has passed, so the starting value is the one the
  // object holds then and not at creation.
  t.start = [id, start](TweenData& d) {
    if (SceneObject* o = World::Get().Lookup(id)) start(*o, d);
  };
  t.apply = [id, apply](TweenData& d, float e) {
    if (SceneObject* o = World::Get().Lookup(id)) apply(*o, d, e);
  };
  return TweenAccess::Make(t.handle);
}

// Worked out when the tween starts, so SetRelative still counts if chained after creation. From 5
// with an argument of 3, the end is 8 when relative and 3 otherwise.
Vec3 EndOf(const TweenData& d, Vec3 from) { return d.relative ? from + d.arg3 : d.arg3; }
float EndOf(const TweenData& d, float from) { return d.relative ? from + d.arg1 : d.arg1; }

// Random unit-ish directions around the rest value, alternating sides and fading to zero, so
// a shake always ends where it started.
std::vector<Vec3> ShakePath(float duration, Vec3 strength, int vibrato, float randomness) {
  // One point per vibration: a vibrato of 10 over 0.5 seconds gives 5. The minimum of 2 keeps very
  // short shakes moving.
  const int n = std::max(2, static_cast<int>(std::lround(std::max(1, vibrato) * std::max(0.01f, duration))));
  std::vector<Vec3> path;
  path.reserve(static_cast<size_t>(n) + 1);
  const double spread = std::clamp(randomness, 0.0f, 180.0f) * 3.14159265358979 / 180.0;
  // A random first direction between 0 and 6.282 radians, just under a full turn.
  double angle = static_cast<double>(rng::Next() % 6283) / 1000.0;
  for (int i = 0; i < n; ++i) {
    // With n = 5 the factors are 1, 0.8, 0.6, 0.4 and 0.2; the zero point added after the loop
    // finishes the fade.
    const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(n);
    // Maps the random number to -1..1, then scales it by the spread in radians.
    const double jitter = (static_cast<double>(rng::Next() % 2001) / 1000.0 - 1.0) * spread;
    // Half a turn flips the side each time, and the jitter keeps the swings off a single line. A
    // randomness of 0 leaves them on one line.
    angle += 3.14159265358979 + jitter;
    const float c = static_cast<float>(std::cos(angle)), s = static_cast<float>(std::sin(angle));
    path.push_back({c * strength.x * fade, s * strength.y * fade, c * strength.z * fade});
  }
  path.push_back({0, 0, 0});
  return path;
}

Vec3 AlongPath(const std::vector<Vec3>& path, float e) {
  if (path.empty()) return {};
  // The clamp holds eases that overshoot, and incremental loops, within the ends of the path.
  const float s = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(path.size() - 1);
  // Stopping at the last segment keeps i + 1 in range when e is 1. For 6 points, e = 0.5 gives s =
  // 2.5: halfway between points 2 and 3. The path needs at least two points; ShakePath makes three
  // or more.
  const size_t i = std::min(path.size() - 2, static_cast<size_t>(s));
  return Lerp(path[i], path[i + 1], s - static_cast<float>(i));
}

// A sprite takes precedence over text. With neither, the result is null and the colour tweens
// change nothing.
Color* ColorOf(SceneObject& o) {
  if (o.sprite()) return &o.sprite()->tint;
  if (o.text()) return &o.text()->color;
  return nullptr;
}
}  // namespace

// --- handle operations (no-ops on a dead handle)
Tween& Tween::SetEase(Ease ease) {
  if (auto* d = D(handle_)) d->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  // Set the delay before adding the tween to a sequence, since Append places the next child using
  // the delay it reads at that moment.
  if (auto* d = D(handle_)) d->delay = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* d = D(handle_)) {
    // Any negative count means endless, and 0 is raised to a single run.
    d->loops = loops < 0 ? -1 : std::max(1, loops);
    // AddToSequence makes the same cut when a child joins; this covers a child made endless
    // afterwards.
    if (d->parent && d->loops < 0) d->loops = 1;
    d->loopType = type;
  }
  return *this;
}
Tween& Tween::SetRealtime(bool realtime) {
  // Read for top-level tweens alone. A child in a sequence follows the clock of that sequence.
  if (auto* d = D(handle_)) d->realtime = realtime;
  return *this;
}
Tween& Tween::SetStepRate(float perSecond) {
  // A rate of 0 means a redraw on each frame. Infinity and NaN must not get through, because
  // StepNow multiplies the rate by the clock and casts the result to an integer.
  if (auto* d = D(handle_)) d->stepRate = std::isfinite(perSecond) ? std::max(0.0f, perSecond) : 0.0f;
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  if (auto* d = D(handle_)) d->relative = relative;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto* d = D(handle_)) d->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto* d = D(handle_)) d->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::SetId(std::string id) {
  if (auto* d = D(handle_)) d->id = std::move(id);
  return *this;
}

void Tween::Kill(bool complete) {
  TweenData* d = D(handle_);
  if (!d) return;
  // A child inside a sequence is just killed, even with complete set: its end value is not applied
  // and its onComplete does not run.
  if (complete && !d->parent) R().Finish(*d);
  else R().Kill(*d);
}
void Tween::Complete() {
  if (auto* d = D(handle_); d && !d->parent) R().Finish(*d);
}
void Tween::Pause() {
  // The runner checks this flag on top-level tweens, so pausing a child does not hold it back
  // while its sequence runs.
  if (auto* d = D(handle_)) d->paused = true;
}
void Tween::Play() {
  if (auto* d = D(handle_)) d->paused = false;
}
bool Tween::IsActive() const { return D(handle_) != nullptr; }
bool Tween::IsPlaying() const {
  auto* d = D(handle_);
  // A tween still waiting out its delay also counts as playing.
  return d && !d->paused;
}
float Tween::Duration() const {
  auto* d = D(handle_);
  // TotalDuration includes the loops, so they are divided out: 2 seconds looped 3 times is 6 / 3 =
  // 2. The tween's own delay is not included.
  return d ? static_cast<float>(R().TotalDuration(*d) / std::max(1, d->loops)) : 0.0f;
}

// --- transform tweens
namespace {
// A Vec3 property of an object, read and written through its accessors; `after` runs after
// each step.
struct Vec3Property {
  Vec3 (SceneObject::*get)() const;
  void (SceneObject::*set)(Vec3);
  void (*after)(SceneObject&, const TweenData&) = nullptr;
};
// The object's art is rasterised for the larger end of a scale animation (MarkScaleAnimation).
void MarkScale(SceneObject& o, const TweenData& d) {
  // Magnitudes are compared per axis, since a negative scale mirrors but needs as much detail.
  // From (1, 1, 1) to (-2, 0.5, 1) this marks (2, 1, 1).
  o.MarkScaleAnimation({std::max(std::fabs(d.from3.x), std::fabs(d.to3.x)),
                        std::max(std::fabs(d.from3.y), std::fabs(d.to3.y)),
                        std::max(std::fabs(d.from3.z), std::fabs(d.to3.z))});
}
constexpr Vec3Property kWorldPosition{&SceneObject::Position, &SceneObject::SetPosition};
constexpr Vec3Property kLocalPosition{&SceneObject::LocalPosition, &SceneObject::SetLocalPosition};
// SetLocalScale is overloaded, and the cast picks the version that takes a Vec3.
constexpr Vec3Property kLocalScale{&SceneObject::LocalScale,
                                   static_cast<void (SceneObject::*)(Vec3)>(&SceneObject::SetLocalScale), &MarkScale};

Tween Vec3To(SceneObject* target, Vec3Property p, Vec3 to, float duration) {
  Tween t = Leaf(
      target, duration,
      [p](SceneObject& o, TweenData& d) {
        d.from3 = (o.*p.get)();
        d.to3 = EndOf(d, d.from3);
      },
      [p](SceneObject& o, TweenData& d, float e) {
        (o.*p.set)(Lerp(d.from3, d.to3, e));
        if (p.after) p.after(o, d);
      });
  // Storing the target after creation is soon enough: the runner skips a tween in the frame it was
  // born, so start has not read arg3 yet. The lookup is null when Leaf refused the target.
  if (auto* d = D(t.handle())) d->arg3 = to;
  return t;
}

// One axis of the property; the other two keep whatever they hold at each step.
Tween AxisTo(SceneObject* target, Vec3Property p, float Vec3::*axis, float to, float duration) {
  Tween t = Leaf(
      target, duration,
      [p, axis](SceneObject& o, TweenData& d) {
        d.from1 = (o.*p.get)().*axis;
        d.to1 = EndOf(d, d.from1);
      },
      [p, axis](SceneObject& o, TweenData& d, float e) {
        // Reading the whole vector afresh lets LocalMoveX and LocalMoveY run on one object at once
        // without undoing each other.
        Vec3 v = (o.*p.get)();
        v.*axis = Lerp(d.from1, d.to1, e);
        (o.*p.set)(v);
      });
  if (auto* d = D(t.handle())) d->arg1 = to;
  return t;
}
}  // namespace

Tween Move(SceneObject* target, Vec3 worldTo, float duration) {
  return Vec3To(target, kWorldPosition, worldTo, duration);
}
Tween LocalMove(SceneObject* target, Vec3 localTo, float duration) {
  return Vec3To(target, kLocalPosition, localTo, duration);
}
Tween LocalMoveX(SceneObject* target, float to, float duration) {
  return AxisTo(target, kLocalPosition, &Vec3::x, to, duration);
}
Tween LocalMoveY(SceneObject* target, float to, float duration) {
  return AxisTo(target, kLocalPosition, &Vec3::y, to, duration);
}
Tween MoveY(SceneObject* target, float worldTo, float duration) {
  return AxisTo(target, kWorldPosition, &Vec3::y, worldTo, duration);
}
Tween Scale(SceneObject* target, Vec3 to, float duration) { return Vec3To(target, kLocalScale, to, duration); }
Tween Scale(SceneObject* target, float to, float duration) { return Scale(target, Vec3{to, to, to}, duration); }

// World rotation about z, interpolated as numbers (0 to 360 turns once round).
Tween Rotate(SceneObject* target, float zDegreesTo, float duration) {
  Tween t = Leaf(
      target, duration,
      [](SceneObject& o, TweenData& d) {
        d.from1 = o.Rotation();
        d.to1 = EndOf(d, d.from1);
      },
      [](SceneObject& o, TweenData& d, float e) {
        // The tween is in world degrees but the setter is local, so the parent's rotation is taken
        // off at each step, as the parent may be turning too. A world angle of 90 under a parent
        // at 30 sets 60.
        const float parentRot = o.Parent() ? o.Parent()->Rotation() : 0.0f;
        o.SetLocalRotation(Lerp(d.from1, d.to1, e) - parentRot);
      });
  if (auto* d = D(t.handle())) d->arg1 = zDegreesTo;
  return t;
}

Tween ColorTo(SceneObject* target, Color to, float duration) {
  Tween t = Leaf(
      target, duration,
      [](SceneObject& o, TweenData& d) {
        Color* c = ColorOf(o);
        d.fromC = c ? *c : Color::White();
        // The end colour is taken as given, so SetRelative has no effect on this tween.
        d.toC = d.argC;
      },
      [](SceneObject& o, TweenData& d, float e) {
        if (Color* c = ColorOf(o)) *c = Lerp(d.fromC, d.toC, e);
      });
  if (auto* d = D(t.handle())) d->argC = to;
  return t;
}

Tween Fade(SceneObject* target, float alphaTo, float duration) {
  Tween t = Leaf(
      target, duration,
      [](SceneObject& o, TweenData& d) {
        Color* c = ColorOf(o);
        d.from1 = c ? c->a : 1.0f;
        d.to1 = EndOf(d, d.from1);
      },
      [](SceneObject& o, TweenData& d, float e) {
        // Writing just the alpha keeps changes made to red, green or blue while the fade runs.
        if (Color* c = ColorOf(o)) c->a = Lerp(d.from1, d.to1, e);
      });
  if (auto* d = D(t.handle())) d->arg1 = alphaTo;
  return t;
}

Tween FadeGroup(SceneObject* target, float alphaTo, float duration) {
  Tween t = Leaf(
      target, duration,
      [](SceneObject& o, TweenData& d) {
        // Uses the object's own group alpha, so it needs neither a sprite nor text.
        d.from1 = o.groupAlpha;
        d.to1 = EndOf(d, d.from1);
      },
      [](SceneObject& o, TweenData& d, float e) { o.groupAlpha = Lerp(d.from1, d.to1, e); });
  if (auto* d = D(t.handle())) d->arg1 = alphaTo;
  return t;
}

Tween ShakePosition(SceneObject* target, float duration, Vec3 strength, int vibrato, float randomness) {
  Tween t = Leaf(
      target, duration,
      [duration, strength, vibrato, randomness](SceneObject& o, TweenData& d) {
        // Each step writes this rest position plus an offset, so other changes to the local
        // position during the shake are overwritten.
        d.from3 = o.LocalPosition();
        // Start runs once, so a looping shake repeats the same path instead of drawing a new one.
        d.path = ShakePath(duration, strength, vibrato, randomness);
      },
      [](SceneObject& o, TweenData& d, float e) { o.SetLocalPosition(d.from3 + AlongPath(d.path, e)); });
  // The path points are evenly spaced in time, and a curved ease would bunch the swings together.
  // A caller can still override it with SetEase.
  if (auto* d = D(t.handle())) d->ease = Ease::Linear;
  return t;
}

Tween ShakeRotation(SceneObject* target, float duration, float strength, int vibrato, float randomness) {
  Tween t = Leaf(
      target, duration,
      [duration, strength, vibrato, randomness](SceneObject& o, TweenData& d) {
        d.from1 = o.LocalRotation();
        d.path = ShakePath(duration, {strength, strength, 0}, vibrato, randomness);
      },
      [](SceneObject& o, TweenData& d, float e) { o.SetLocalRotation(d.from1 + AlongPath(d.path, e).x); });
  if (auto* d = D(t.handle())) d->ease = Ease::Linear;
  return t;
}

// --- value tweens
namespace {
// A null owner is allowed and gives a tween that no object's destruction will end.
TweenData& ValueTween(SceneObject* owner, float duration) {
  TweenData& t = R().Create(TweenData::Kind::Leaf, owner);
  t.duration = std::max(0.0f, duration);
  return t;
}
}  // namespace

Tween Float(SceneObject* owner, float from, float to, float duration, std::function<void(float)> setter) {
  // Unlike the property tweens, this accepts a null owner and refuses just a destroyed one.
  if (owner && owner->IsDestroyed()) return Tween();
  TweenData& t = ValueTween(owner, duration);
  // The starting value is fixed at creation, since there is no property to read when the tween
  // begins.
  t.from1 = from;
  t.arg1 = to;
  t.start = [](TweenData& d) { d.to1 = d.relative ? d.from1 + d.arg1 : d.arg1; };
  t.apply = [setter = std::move(setter)](TweenData& d, float e) {
    if (setter) setter(Lerp(d.from1, d.to1, e));
  };
  return TweenAccess::Make(t.handle);
}

Tween Count(SceneObject* owner, int from, int to, float duration, std::function<void(int)> setter) {
  if (owner && owner->IsDestroyed()) return Tween();
  TweenData& t = ValueTween(owner, duration);
  t.from1 = static_cast<float>(from);
  t.arg1 = static_cast<float>(to);
  t.start = [](TweenData& d) { d.to1 = d.relative ? d.from1 + d.arg1 : d.arg1; };
  // Counted in 64 bits and doubles, never through a float: a float holds integers exactly only
  // up to 2^24, and 2147483647 rounded to one is 2^31, which wraps to -2147483648.
  t.apply = [setter = std::move(setter), from, to](TweenData& d, float e) {
    if (!setter) return;
    const int64_t a = from;
    const int64_t b = d.relative ? a + to : to;
    // From 0 to 10 at e = 0.25 the step is 2.5, which rounds to 3. At e = 1 or more the exact end
    // is used, so an overshooting ease does not count past it.
    const int64_t v = e >= 1 ? b : a + std::llround(static_cast<double>(b - a) * static_cast<double>(e));
    // A relative end can exceed an int: 2147483600 plus 100 is held at 2147483647 instead of
    // wrapping.
    setter(static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
  };
  return TweenAccess::Make(t.handle);
}

Tween DelayedCall(SceneObject* owner, float delay, std::function<void()> fn, bool realtime) {
  if (owner && owner->IsDestroyed()) return Tween();
  TweenData& t = R().Create(TweenData::Kind::Delayed, owner);
  // The wait is stored as the duration, so a SetDelay on the returned tween adds to it. The action
  // runs when the duration is up, just before any onComplete.
  t.duration = std::max(0.0f, delay);
  t.ease = Ease::Linear;
  t.realtime = realtime;
  t.action = std::move(fn);
  return TweenAccess::Make(t.handle);
}

// --- sequences
Sequence NewSequence(SceneObject* owner) {
  Sequence s;
  if (owner && owner->IsDestroyed()) return s;
  TweenData& t = R().Create(TweenData::Kind::Sequence, owner);
  t.ease = Ease::Linear;  // a sequence runs its children at their own pace unless eased as a whole
  // Sequence keeps its tween private, so the handle is put in through TweenAccess.
  TweenAccess::Of(s) = TweenAccess::Make(t.handle);
  return s;
}

Sequence& Sequence::Append(Tween t) {
  TweenData* s = D(tween_.handle());
  TweenData* c = D(t.handle());
  // A dead tween, or one that already belongs to a sequence, is ignored, so a child has one parent
  // at most.
  if (!s || !c || c->parent) return *this;
  const float at = s->seqEnd;
  R().AddToSequence(*s, *c, at);
  // Remembered for Join, which starts its tween alongside this one.
  s->lastAppendAt = at;
  // The end includes the child's delay and loops. After a 1 second tween, appending one with a
  // delay of 0.5 and a duration of 2 puts it at 1 and moves the end to 3.5.
  s->seqEnd = at + static_cast<float>(c->delay + R().TotalDuration(*c));
  return *this;
}

Sequence& Sequence::Join(Tween t) {
  TweenData* s = D(tween_.handle());
  TweenData* c = D(t.handle());
  if (!s || !c || c->parent) return *this;
  // The start of the last appended tween, not the current end. After a 1 second Append at 0 and an
  // AppendInterval, a joined tween still starts at 0.
  const float at = s->lastAppendAt;
  R().AddToSequence(*s, *c, at);
  // The larger value wins, so joining a shorter tween does not pull later appends forward.
  s->seqEnd = std::max(s->seqEnd, at + static_cast<float>(c->delay + R().TotalDuration(*c)));
  return *this;
}

Sequence& Sequence::Insert(float at, Tween t) {
  TweenData* s = D(tween_.handle());
  TweenData* c = D(t.handle());
  if (!s || !c || c->parent) return *this;
  at = std::max(0.0f, at);
  // lastAppendAt is left alone, so a later Join still lines up with the last appended tween and
  // not with this one.
  R().AddToSequence(*s, *c, at);
  s->seqEnd = std::max(s->seqEnd, at + static_cast<float>(c->delay + R().TotalDuration(*c)));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // TotalDuration begins from seqEnd, so an interval at the very end still lengthens the sequence.
  if (TweenData* s = D(tween_.handle())) s->seqEnd += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  // A child handle of 0 marks the item as a callback. It fires once per forward repetition and is
  // skipped on the backward pass of a yoyo loop.
  if (TweenData* s = D(tween_.handle())) s->items.push_back({s->seqEnd, 0, std::move(fn), false});
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (TweenData* s = D(tween_.handle())) {
    at = std::max(0.0f, at);
    s->items.push_back({at, 0, std::move(fn), false});
    // Moving the end out to the callback makes sure the sequence runs long enough to reach it.
    s->seqEnd = std::max(s->seqEnd, at);
  }
  return *this;
}

// Lets a finished sequence be added to another one as a child.
Tween Sequence::AsTween() const { return tween_; }
// Settings made through the arrow, such as loops or ease, apply to the sequence as a whole.
Tween* Sequence::operator->() { return &tween_; }

// --- global operations
void KillAll(bool complete) { R().KillAll(complete); }
void CompleteAll() { R().CompleteAll(); }
// The count includes the target's tweens inside sequences. Null returns 0 here because an owner id
// of 0 stands for tweens without an owner.
int Kill(SceneObject* target, bool complete) { return target ? R().KillOwner(target->id(), complete) : 0; }
// A sequence counts as one, as its children are left out.
int ActiveCount() { return R().ActiveCount(); }

}  // namespace eng::tw
