#pragma once
// The runner behind platform/tween.h. Tweens live here in creation order; a Tween handle is a
// never-reused id looked up in a map, so a handle to a finished or killed tween does nothing.
// The frame walk goes by index over the tweens that existed when it began; dead entries are
// removed only when no walk or completion is in progress.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/tween.h"

namespace eng::tw {

struct TweenData;

struct SeqItem {
  float at = 0;
  uint64_t child = 0;  // a tween driven by the sequence, or 0 for a callback
  std::function<void()> callback;
  bool done = false;  // completion (or callback) already ran in this loop
};

struct TweenData {
  enum class Kind { Leaf, Sequence, Delayed };
  Kind kind = Kind::Leaf;
  uint64_t handle = 0;
  uint64_t ownerId = 0;  // 0: no owner
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::Default;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool realtime = false;
  bool relative = false;
  float stepRate = 0;     // > 0: drawn at whole steps of 1/stepRate s only (top-level tweens)
  int64_t lastStep = -1;  // the step last drawn
  std::string id;
  std::function<void()> action;  // delayed call body, runs before onComplete
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  // Leaf behaviour: start captures the start values when the tween first runs (after its
  // delay); apply sets the value at eased progress e (beyond 0..1 for back eases).
  std::function<void(TweenData&)> start;
  std::function<void(TweenData&, float e)> apply;
  Vec3 from3, to3, arg3;
  Color fromC, toC, argC;
  float from1 = 0, to1 = 0, arg1 = 0;
  std::vector<Vec3> path;  // shakes: offsets from the rest value

  bool alive = true;
  bool paused = false;
  bool started = false;
  double elapsed = 0;   // top level: time since creation, delay included
  long birthFrame = 0;  // not advanced in the frame that made it
  uint64_t parent = 0;  // sequence driving this tween
  std::vector<SeqItem> items;
  float seqEnd = 0;  // where the next Append goes
  float lastAppendAt = 0;
  int lastLoop = -1;
};

class Runner {
 public:
  static Runner& Get();

  TweenData& Create(TweenData::Kind kind, SceneObject* owner);
  TweenData* Find(uint64_t handle);

  // One frame: game-time tweens advance by gameDt, real-time ones by realDt.
  void Update(float gameDt, float realDt);
  void Finish(TweenData& t);  // jump to the end, run completion, die
  void Kill(TweenData& t);    // dies silently, with the tweens it drives
  void CompleteAll();
  void KillAll(bool complete);
  int KillOwner(uint64_t ownerId, bool complete = false);
  void Reset();
  int ActiveCount() const;
  // Seconds until something is due: 0 while a tween is animating, a large value when idle.
  double NextDue(float timeScale) const;

  double TotalDuration(const TweenData& t) const;  // one pass of all loops (endless: one loop)
  void AddToSequence(TweenData& seq, TweenData& child, float at);

 private:
  bool OwnerAlive(const TweenData& t) const;
  void Render(TweenData& t, int loopIdx, double frac);
  void DriveSequence(TweenData& t, int loopIdx, double frac);
  void DriveChild(SeqItem& item, double local, bool backward);
  void Rewind(TweenData& t);
  void Split(const TweenData& t, double tt, int& loopIdx, double& frac, bool& done) const;
  bool StepTop(TweenData& t);
  void RunCompletion(TweenData& t);
  void Compact();

  std::vector<std::unique_ptr<TweenData>> all_;  // creation order
  std::unordered_map<uint64_t, TweenData*> byHandle_;
  uint64_t next_ = 1;
  int busy_ = 0;
};

struct TweenAccess {
  static Tween Make(uint64_t handle) {
    Tween t;
    t.handle_ = handle;
    return t;
  }
  static Tween& Of(Sequence& s) { return s.tween_; }
  static const Tween& Of(const Sequence& s) { return s.tween_; }
};

}  // namespace eng::tw
