// Tweens and delayed calls on the headless clock (fixed 1/60 s frames).
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backend/headless/headless_game.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace {
using namespace eng;
using headless::HeadlessGame;

TEST(DelayedCall, FiresOnceAtItsTimeInOrder) {
  HeadlessGame game;
  std::vector<std::pair<std::string, double>> fired;
  auto note = [&](const std::string& name) { return [&fired, name] { fired.push_back({name, time::RealTime()}); }; };
  tw::DelayedCall(nullptr, 0.5f, note("b"));
  tw::DelayedCall(nullptr, 0.25f, note("a"));
  tw::DelayedCall(nullptr, 0.5f, note("c"));  // same time as "b": after it, in creation order
  game.Advance(0.25 - 1.0 / 60);
  EXPECT_TRUE(fired.empty());
  game.Frame();
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].first, "a");
  EXPECT_NEAR(fired[0].second, 0.25, 1e-9);
  game.Advance(2.0);
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_EQ(fired[1].first, "b");
  EXPECT_EQ(fired[2].first, "c");
  EXPECT_NEAR(fired[1].second, 0.5, 1e-9);
  EXPECT_NEAR(fired[2].second, 0.5, 1e-9);
}

TEST(DelayedCall, RealTimeByDefaultGameTimeOnRequest) {
  HeadlessGame game;
  int real = 0, scaled = 0;
  time::SetTimeScale(0.5f);
  tw::DelayedCall(nullptr, 1.0f, [&] { ++real; });
  tw::DelayedCall(
      nullptr, 1.0f, [&] { ++scaled; }, /*realtime=*/false);
  game.Advance(1.0);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(scaled, 0);  // half speed: one real second is half a game second
  game.Advance(1.0);
  EXPECT_EQ(scaled, 1);
}

TEST(DelayedCall, MadeInsideAFrameCountsFromTheNextFrame) {
  HeadlessGame game;
  double madeAt = -1, firedAt = -1;
  struct Maker : Component {
    double* madeAt;
    double* firedAt;
    void OnFirstFrame() override {
      *madeAt = time::RealTime();
      double* f = firedAt;
      tw::DelayedCall(&object(), 0.5f, [f] { *f = time::RealTime(); });
    }
  };
  auto* m = CreateObject("maker")->AddComponent<Maker>();
  m->madeAt = &madeAt;
  m->firedAt = &firedAt;
  game.Advance(1.0);
  EXPECT_NEAR(firedAt - madeAt, 0.5, 1e-9);
}

TEST(Tween, DestroyingTheOwnerKillsItsTweensAndDelayedCalls) {
  HeadlessGame game;
  SceneObject* obj = CreateObject("piece");
  int calls = 0;
  tw::Move(obj, {5, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
  tw::DelayedCall(obj, 0.5f, [&] { ++calls; });
  auto seq = tw::NewSequence(obj);
  seq.AppendInterval(0.2f).AppendCallback([&] { ++calls; });
  tw::Float(obj, 0, 1, 1.0f, [&](float) { ++calls; });
  game.Frame();
  calls = 0;
  EXPECT_EQ(tw::ActiveCount(), 4);
  Destroy(obj);  // marked now, removed at the end of the frame: nothing may run against it
  game.Advance(2.0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tw::ActiveCount(), 0);
}

TEST(Tween, CompleteAllRunsCompletionsAtOnceInCreationOrder) {
  HeadlessGame game;
  SceneObject* a = CreateObject("a");
  SceneObject* b = CreateObject("b");
  std::vector<std::string> order;
  tw::Move(a, {3, 0, 0}, 2.0f).OnComplete([&] {
    order.push_back("move");
    // Started by a completion: not completed by the same call.
    tw::DelayedCall(nullptr, 0.1f, [&] { order.push_back("late"); });
  });
  tw::DelayedCall(b, 5.0f, [&] { order.push_back("delayed"); });
  tw::Scale(b, 2.0f, 1.0f).SetDelay(3.0f).OnComplete([&] { order.push_back("scale"); });
  game.Advance(0.5);
  tw::CompleteAll();
  EXPECT_EQ(order, (std::vector<std::string>{"move", "delayed", "scale"}));
  EXPECT_EQ(a->Position(), (Vec3{3, 0, 0}));
  EXPECT_EQ(b->LocalScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(tw::ActiveCount(), 1);  // "late"
  game.Advance(0.2);
  EXPECT_EQ(order.back(), "late");
}

TEST(Tween, MoveReachesItsEndWithTheDefaultEase) {
  HeadlessGame game;
  SceneObject* o = CreateObject("o");
  bool done = false;
  tw::Move(o, {2, 4, 0}, 0.5f).OnComplete([&] { done = true; });
  game.Advance(0.25);
  // Ease-out quad: three quarters of the way at half time.
  EXPECT_NEAR(o->Position().x, 1.5f, 1e-4f);
  EXPECT_FALSE(done);
  game.Advance(0.25);
  EXPECT_TRUE(done);
  EXPECT_EQ(o->Position(), (Vec3{2, 4, 0}));
}

TEST(Tween, LoopsRestartYoyoAndEndless) {
  HeadlessGame game;
  SceneObject* r = CreateObject("restart");
  SceneObject* y = CreateObject("yoyo");
  SceneObject* e = CreateObject("endless");
  int restartDone = 0;
  tw::LocalMoveX(r, 1.0f, 0.5f).SetEase(tw::Ease::Linear).SetLoops(2).OnComplete([&] { ++restartDone; });
  tw::LocalMoveX(y, 1.0f, 0.5f).SetEase(tw::Ease::Linear).SetLoops(2, tw::LoopType::Yoyo);
  tw::Scale(e, 2.0f, 0.5f).SetEase(tw::Ease::Linear).SetLoops(-1, tw::LoopType::Yoyo);
  game.Advance(0.75);
  EXPECT_NEAR(r->LocalPosition().x, 0.5f, 1e-4f);  // second pass, from the start again
  EXPECT_NEAR(y->LocalPosition().x, 0.5f, 1e-4f);  // on the way back
  game.Advance(0.25);
  EXPECT_NEAR(r->LocalPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(y->LocalPosition().x, 0.0f, 1e-4f);
  EXPECT_EQ(restartDone, 1);
  game.Advance(10.0);
  EXPECT_EQ(restartDone, 1);
  EXPECT_EQ(tw::ActiveCount(), 1);              // the endless one
  EXPECT_NEAR(e->LocalScale().x, 1.0f, 1e-4f);  // 11 s = 22 half-second passes: back at the start
}

TEST(Sequence, AppendInsertIntervalAndRestartingLoops) {
  HeadlessGame game;
  SceneObject* hand = CreateObject("hand");
  hand->SetLocalScale(0.0f);
  std::vector<std::string> events;
  auto seq = tw::NewSequence(hand);
  seq.Append(tw::Scale(hand, 1.0f, 0.3f).SetDelay(0.2f).SetEase(tw::Ease::Linear))
      .Append(tw::LocalMove(hand, {2, 0, 0}, 1.0f).SetEase(tw::Ease::Linear))
      .Insert(0.5f, tw::Scale(hand, 1.2f, 0.3f).SetDelay(0.5f).SetEase(tw::Ease::Linear))
      .AppendInterval(0.7f)
      .AppendCallback([&] { events.push_back("loop end"); });
  seq->SetLoops(-1);
  EXPECT_NEAR(seq.AsTween().Duration(), 2.2f, 1e-5f);
  game.Advance(0.35);  // half way through the first scale
  EXPECT_NEAR(hand->LocalScale().x, 0.5f, 1e-3f);
  game.Advance(0.8);  // 1.15 s: the move is at 0.65, the second scale half done
  EXPECT_NEAR(hand->LocalPosition().x, 1.3f, 1e-3f);
  EXPECT_NEAR(hand->LocalScale().x, 1.1f, 1e-3f);
  game.Advance(0.5);  // 1.65 s: moved, scaled, holding
  EXPECT_NEAR(hand->LocalPosition().x, 2.0f, 1e-3f);
  EXPECT_NEAR(hand->LocalScale().x, 1.2f, 1e-3f);
  EXPECT_TRUE(events.empty());
  game.Advance(0.55);  // 2.2 s: end of the first repetition
  EXPECT_EQ(events.size(), 1u);
  game.Advance(0.1);  // the next repetition starts again from the start point
  EXPECT_NEAR(hand->LocalPosition().x, 0.0f, 1e-3f);
  EXPECT_NEAR(hand->LocalScale().x, 0.0f, 1e-3f);
  game.Advance(2.2);
  EXPECT_EQ(events.size(), 2u);
  seq->Kill();
  EXPECT_EQ(tw::ActiveCount(), 0);
}

TEST(Tween, CountShakeAndKillByTarget) {
  HeadlessGame game;
  SceneObject* label = CreateObject("label");
  SceneObject* camera = CreateObject("camera");
  camera->SetLocalPosition({1, 1, 0});
  std::vector<int> seen;
  tw::Count(label, 0, 100, 1.0f, [&](int v) { seen.push_back(v); });
  tw::ShakePosition(camera, 0.5f, {0.3f, 0.3f, 0});
  game.Advance(0.25);
  EXPECT_NE(camera->LocalPosition(), (Vec3{1, 1, 0}));
  game.Advance(0.25);
  EXPECT_EQ(camera->LocalPosition(), (Vec3{1, 1, 0}));  // a shake ends at rest
  EXPECT_EQ(tw::Kill(label), 1);
  ASSERT_FALSE(seen.empty());
  EXPECT_LT(seen.back(), 100);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  tw::Count(label, 0, 7, 0.1f, [&](int v) { seen.push_back(v); });
  game.Advance(0.2);
  EXPECT_EQ(seen.back(), 7);
  // Beyond 2^24 a float cannot hold every integer; the count still lands on each end exactly.
  for (auto [from, to] :
       {std::pair{0, 2147483647}, std::pair{2147483647, -2147483647 - 1}, std::pair{16777217, 16777219}}) {
    seen.clear();
    tw::Count(label, from, to, 0.5f, [&](int v) { seen.push_back(v); });
    game.Advance(0.6);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), to);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_TRUE(from < to ? seen[i] >= seen[i - 1] : seen[i] <= seen[i - 1]);
  }
}
// A stepped decoration shows the value its unstepped twin has, but only on its first frame and
// then on the frames where a step of the real clock begins (60 Hz frames: every 3rd at 20 a
// second, every 4th at 15, every frame at 60); its end and its completion come on the same
// frame as the twin's.
TEST(Tween, SteppedTweenChangesOnlyAtItsStepsAndEndsOnTime) {
  struct Case {
    float rate;
    int framesPerStep;
  };
  for (const Case c : {Case{20, 3}, Case{15, 4}, Case{60, 1}}) {
    SCOPED_TRACE("rate " + std::to_string(c.rate));
    HeadlessGame game;
    SceneObject* stepped = CreateObject("stepped");
    SceneObject* twin = CreateObject("twin");
    int steppedDone = 0, twinDone = 0;
    tw::LocalMoveX(stepped, 1.0f, 1.0f).SetRealtime().SetStepRate(c.rate).OnComplete([&] { ++steppedDone; });
    tw::LocalMoveX(twin, 1.0f, 1.0f).SetRealtime().OnComplete([&] { ++twinDone; });
    int changes = 0;
    float shown = stepped->LocalPosition().x;
    for (int frame = 1; frame <= 70; ++frame) {
      game.Frame();
      const float x = stepped->LocalPosition().x;
      const bool stepFrame = static_cast<long>(std::floor(time::RealTime() * c.rate + 1e-3)) !=
                             static_cast<long>(std::floor((time::RealTime() - 1.0 / 60) * c.rate + 1e-3));
      if (x != shown) {
        ++changes;
        EXPECT_FLOAT_EQ(x, twin->LocalPosition().x) << "frame " << frame;
        EXPECT_TRUE(stepFrame || twinDone || changes == 1) << "changed between steps at frame " << frame;
      }
      shown = x;
      EXPECT_EQ(steppedDone, twinDone) << "frame " << frame;
    }
    EXPECT_EQ(steppedDone, 1);
    EXPECT_FLOAT_EQ(stepped->LocalPosition().x, 1.0f);
    // One change per step over the second (the first frame's value stays 0: no change), the
    // last step possibly merged with the end.
    EXPECT_NEAR(changes, 60 / c.framesPerStep, 1) << changes;
  }
}

}  // namespace
