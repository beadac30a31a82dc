// UIAnimation on objects of the Sudoku scene: values by style, delays and loops, the shared
// component of the creators, the missing target and the text swap.
#include "framework/ui_animation.h"

#include "framework/canvas_group.h"
#include "framework/rect_transform.h"
#include "framework/sudoku_fixture.h"
#include "framework/ui_component.h"
#include "framework/utilities.h"

namespace framework_test {
namespace {
using quorvel::UIAnimation;
using Style = UIAnimation::Style;
using Type = UIAnimation::Type;

// Each test calls Start() before Widget() or Seconds(), since both work on the running scene.
class UIAnimationTest : public SudokuSceneTest {
 protected:
  // An interface object with a sprite, a rectangle and a transparency group.
  eng::SceneObject* Widget(const std::string& name = "Widget") {
    eng::SceneObject* o = eng::CreateObject(name);
    o->AddSprite("button_blue", {2, 1});
    // PositionX needs the rectangle and Alpha needs the group: without them Play only logs an
    // error, as the missing-target test shows.
    quorvel::GetOrAdd<quorvel::RectTransform>(o);
    quorvel::GetOrAdd<quorvel::CanvasGroup>(o);
    return o;
  }
  // Frames of exactly 1/60 s: t seconds after the animation's first frame.
  void Seconds(double t) { Frames(static_cast<int>(t * 60 + 0.5)); }
};

// Every type writes its property; at half time each style is where its formula says.
TEST_F(UIAnimationTest, EveryTypeAtHalfTimeForEachStyle) {
  Start();
  struct Case {
    Style style;
    // Progress after easing, at half of the duration: 0.5³ = 0.125 for EaseIn, 1 - 0.5³ = 0.875
    // for EaseOut. Custom gives 0.5 because its curve is set to a straight line below.
    float eased;
  };
  const Case styles[] = {
      {Style::Linear, 0.5f}, {Style::EaseIn, 0.125f}, {Style::EaseOut, 0.875f}, {Style::Custom, 0.5f}};
  for (const Case& c : styles) {
    // Counts on Alpha being the last enumerator: a type placed after it would not be reached here.
    for (int t = 0; t <= static_cast<int>(Type::Alpha); ++t) {
      const auto type = static_cast<Type>(t);
      SCOPED_TRACE(std::string(quorvel::TypeName(type)) + " style " + std::to_string(static_cast<int>(c.style)));
      eng::SceneObject* o = Widget();
      // Colours have a creator of their own, because the general one takes plain numbers.
      UIAnimation* a = type == Type::Color ? UIAnimation::Color(o, eng::Color(0, 0, 0, 0), eng::Color(1, 1, 1, 1), 1.0f)
                                           : UIAnimation::CreateAnimation(type, o, false, 2.0f, 4.0f, 1.0f);
      a->style = c.style;
      a->animationCurve = quorvel::AnimationCurve::Linear();
      a->Play();
      // 0.5 s is 30 frames, half of the 1 s duration.
      Seconds(0.5);
      // The colour runs from 0 to 1, so it equals the eased progress. The others run from 2 to 4:
      // EaseIn gives 2 + 2 * 0.125 = 2.25. For Alpha this also expects the group to keep values
      // above 1.
      const float want = type == Type::Color ? c.eased : 2.0f + 2.0f * c.eased;
      float got = 0;
      auto* rect = o->GetComponent<quorvel::RectTransform>();
      switch (type) {
        case Type::PositionX: got = rect->AnchoredPosition().x; break;
        case Type::PositionY: got = rect->AnchoredPosition().y; break;
        case Type::ScaleX: got = o->LocalScale().x; break;
        case Type::ScaleY: got = o->LocalScale().y; break;
        case Type::RotationZ: got = o->LocalRotation(); break;
        case Type::Width: got = rect->SizeDelta().x; break;
        case Type::Height: got = rect->SizeDelta().y; break;
        // All four channels run from 0 to 1 together, so one of them stands for the rest.
        case Type::Color: got = o->sprite()->tint.g; break;
        case Type::Alpha: got = o->GetComponent<quorvel::CanvasGroup>()->Alpha(); break;
      }
      EXPECT_NEAR(want, got, 1e-4f);
      // The next round makes a fresh widget, so no value or component carries over from this one.
      eng::Destroy(o);
    }
  }
  EXPECT_FLOAT_EQ(0.875f, quorvel::Utilities::EaseOut(0.5f));
  EXPECT_FLOAT_EQ(0.125f, quorvel::Utilities::EaseIn(0.5f));
}

TEST_F(UIAnimationTest, ACustomCurveMayOvershootButColoursStayInRange) {
  Start();
  eng::SceneObject* o = Widget();
  // The middle key lies at half time with the value 1.5, so the check at 0.5 s lands right on the
  // overshoot.
  const quorvel::AnimationCurve up({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
  UIAnimation* s = UIAnimation::ScaleX(o, 0, 1, 1.0f);
  UIAnimation* c = UIAnimation::Color(o, eng::Color(0, 0, 0, 1), eng::Color(1, 1, 1, 1), 1.0f);
  for (UIAnimation* a : {s, c}) {
    a->style = Style::Custom;
    a->animationCurve = up;
    a->Play();
  }
  Seconds(0.5);
  // The scale takes the 1.5 as it is, while the red channel, which would also reach 1.5, is held
  // at 1.
  EXPECT_NEAR(1.5f, o->LocalScale().x, 1e-4f);
  EXPECT_FLOAT_EQ(1.0f, o->sprite()->tint.r);
}

TEST_F(UIAnimationTest, ZeroDurationAppliesTheEndValueAndFinishesOnTheFirstFrame) {
  Start();
  eng::SceneObject* o = Widget();
  UIAnimation* a = UIAnimation::Alpha(o, 1, 0.25f, 0);
  int finished = 0;
  eng::SceneObject* got = nullptr;
  a->OnAnimationFinished.AddListener([&](eng::SceneObject* obj) {
    ++finished;
    got = obj;
  });
  a->Play();
  Frames(1);
  EXPECT_FLOAT_EQ(0.25f, o->GetComponent<quorvel::CanvasGroup>()->Alpha());
  EXPECT_EQ(1, finished);
  // Listeners are handed the animated object, not the animation.
  EXPECT_EQ(o, got);
  Frames(1);
  EXPECT_EQ(nullptr, UIAnimation::GetAnimation(o, Type::Alpha));  // destroyed on finish
}

// A Reverse loop runs 0→1, 1→0, 0→1 … with the start delay before every cycle and never
// finishes; startOnFirstFrame shows the start value during the first delay.
TEST_F(UIAnimationTest, AReverseLoopWaitsItsDelayBeforeEveryCycleAndNeverFinishes) {
  Start();
  eng::SceneObject* o = Widget();
  UIAnimation* a = UIAnimation::ScaleY(o, 0, 1, 1.0f);
  a->loopType = UIAnimation::LoopType::Reverse;
  a->startDelay = 0.5f;
  a->startOnFirstFrame = true;
  int finished = 0;
  a->OnAnimationFinished.AddListener([&](eng::SceneObject*) { ++finished; });
  a->Play();
  // No frame has run yet, so Play itself must have written the start value.
  EXPECT_FLOAT_EQ(0, o->LocalScale().y);
  EXPECT_TRUE(a->IsWaiting());
  // delay 0.5 s, cycle 1 s (up), delay 0.5 s, cycle 1 s (down), delay, up …
  struct At {
    double t;
    float scale;
  };
  // The first cycle starts at 0.5 s and ends at 1.5, the second runs from 2.0 to 3.0 and the third
  // starts at 3.5. So 1.0, 2.5 and 4.0 are each the middle of a cycle, and 1.8 and 3.3 fall in a
  // delay, where the last value stays.
  const At timeline[] = {{0.4, 0}, {1.0, 0.5f}, {1.5, 1}, {1.8, 1}, {2.5, 0.5f}, {3.0, 0}, {3.3, 0}, {4.0, 0.5f}};
  double now = 0;
  for (const At& at : timeline) {
    // The times in the table count from Play, so only the difference from the previous entry is
    // run.
    Seconds(at.t - now);
    now = at.t;
    // The scale moves 1/60 per frame, so 0.04 lets the cycle borders slip by two frames.
    EXPECT_NEAR(at.scale, o->LocalScale().y, 0.04f) << "at " << at.t << " s";
  }
  EXPECT_EQ(0, finished);
  EXPECT_NE(nullptr, UIAnimation::GetAnimation(o, Type::ScaleY));
}

TEST_F(UIAnimationTest, ARepeatLoopStartsAgainFromItsStart) {
  Start();
  eng::SceneObject* o = Widget();
  UIAnimation* a = UIAnimation::RotationZ(o, 0, 90, 1.0f);
  a->loopType = UIAnimation::LoopType::Repeat;
  a->Play();
  Seconds(1.5);
  // One full cycle and half of the next: 90 / 2 = 45 degrees. The tolerance is two frames of 1.5
  // degrees each.
  EXPECT_NEAR(45.0f, o->LocalRotation(), 3.0f);
}

// A second creator call on an object whose first animation still plays takes over the same
// component: the first one's listeners fire when the second finishes.
TEST_F(UIAnimationTest, TheCreatorsShareOneComponentPerTypeAndItsListeners) {
  Start();
  eng::SceneObject* o = Widget();
  UIAnimation* first = UIAnimation::Alpha(o, 0, 1, 1.0f);
  first->style = Style::EaseIn;
  int firstHeard = 0;
  first->OnAnimationFinished.AddListener([&](eng::SceneObject*) { ++firstHeard; });
  first->Play();
  Seconds(0.5);
  // With three arguments the numbers are the target and the duration, not from and to: fade to 0.2
  // in 0.5 s.
  UIAnimation* second = UIAnimation::Alpha(o, 0.2f, 0.5f);  // from the current value
  EXPECT_EQ(first, second);
  // The creator leaves the style of the reused component alone, so a caller who wants another one
  // has to set it.
  EXPECT_EQ(Style::EaseIn, second->style);
  second->style = Style::Linear;
  second->Play();
  const float from = o->GetComponent<quorvel::CanvasGroup>()->Alpha();
  // Half of the first animation with EaseIn: 0.5³ = 0.125.
  EXPECT_NEAR(0.125f, from, 1e-3f);
  Seconds(0.25);
  // Half of the 0.5 s has passed, so the value is midway: 0.125 + 0.075 / 2 = 0.1625.
  EXPECT_NEAR(from + (0.2f - from) / 2, o->GetComponent<quorvel::CanvasGroup>()->Alpha(), 1e-3f);
  // Together with the 0.25 s above this makes 0.55 s, a few frames past the end.
  Seconds(0.3);
  // The first run was cut off at its half and reported nothing, so the one call comes from the
  // second run.
  EXPECT_EQ(1, firstHeard);
  int count = 0;
  for (const auto& c : o->Components())
    if (dynamic_cast<UIAnimation*>(c.get())) ++count;
  EXPECT_EQ(0, count);  // destroyed on finish
}

TEST_F(UIAnimationTest, AMissingTargetIsLoggedAndNothingChanges) {
  Start();
  // It has a sprite but neither a rectangle nor a transparency group.
  eng::SceneObject* bare = eng::CreateObject("Bare");
  bare->AddSprite("button_blue", {1, 1});
  int finished = 0;
  UIAnimation* a = UIAnimation::Alpha(bare, 0, 1, 0.2f);
  a->OnAnimationFinished.AddListener([&](eng::SceneObject*) { ++finished; });
  a->Play();
  EXPECT_TRUE(logs->Contains("[UIAnimation] Cannot play Alpha animation on Bare"));
  UIAnimation::PositionX(bare, 0, 3, 0.2f)->Play();
  EXPECT_TRUE(logs->Contains("[UIAnimation] Cannot play PositionX animation on Bare"));
  Seconds(0.5);
  EXPECT_FLOAT_EQ(1.0f, bare->groupAlpha);
  EXPECT_FLOAT_EQ(0.0f, bare->LocalPosition().x);
  EXPECT_EQ(0, finished);
  // An animation that could not start never finishes, so it is not destroyed either and can still
  // be asked here.
  EXPECT_FALSE(a->IsPlaying());
}

TEST_F(UIAnimationTest, QueriesByIdAndDestroyingStopsWithoutAFinish) {
  Start();
  eng::SceneObject* o = Widget();
  // Added directly instead of through a creator, so the type, the values and the duration are all
  // set by hand.
  auto* pulse = o->AddComponent<UIAnimation>();
  pulse->id = "pulse";
  pulse->type = Type::ScaleX;
  pulse->fromValue = 1;
  pulse->toValue = 2;
  pulse->duration = 1;
  auto* glow = o->AddComponent<UIAnimation>();
  // Shares the id on purpose: the calls by id must reach both types.
  glow->id = "pulse";
  glow->type = Type::Alpha;
  glow->fromValue = 1;
  glow->toValue = 0;
  glow->duration = 1;
  // The result keeps the order in which the components were added.
  EXPECT_EQ((std::vector<UIAnimation*>{pulse, glow}), UIAnimation::GetAnimationsById(o, "pulse"));
  UIAnimation::PlayAllById(o, "pulse");
  Seconds(0.5);
  UIAnimation::StopAllById(o, "pulse");
  const float scale = o->LocalScale().x;
  Seconds(0.2);
  // Stopping leaves the value where it was and keeps the component, which is played again below.
  EXPECT_FLOAT_EQ(scale, o->LocalScale().x);
  int finished = 0;
  pulse->OnAnimationFinished.AddListener([&](eng::SceneObject*) { ++finished; });
  pulse->Play();
  UIAnimation::DestroyAllAnimations(o);
  // The mark is set at once and read before another frame runs. GetAnimation already passes over
  // the marked component.
  EXPECT_TRUE(pulse->isDestroyed);
  EXPECT_EQ(nullptr, UIAnimation::GetAnimation(o, Type::ScaleX));
  Seconds(1.5);
  EXPECT_EQ(0, finished);
  // The sprite is not counted among the components.
  EXPECT_EQ(2u, o->Components().size());  // only the rectangle and the group are left
}

TEST_F(UIAnimationTest, PlayOnStartBeginsOnTheObjectsFirstFrame) {
  Start();
  eng::SceneObject* o = Widget();
  auto* a = o->AddComponent<UIAnimation>();
  a->type = Type::ScaleX;
  a->fromValue = 0;
  a->toValue = 1;
  a->duration = 1;
  a->playOnStart = true;
  Seconds(0.5);
  // Play is never called here. The bound is loose and only asks that the scale has clearly left 0.
  EXPECT_GT(o->LocalScale().x, 0.3f);
}

TEST_F(UIAnimationTest, SwapTextFadesTheOldTextOutAndTheNewOneIn) {
  Start();
  eng::SceneObject* label = eng::CreateObject("Label");
  label->AddText("old", 0.5f).color = eng::Color(0.2f, 0.4f, 0.6f, 1);
  // The 0.4 s are split in two: 0.2 s to fade the old text out and 0.2 s to fade the new one in.
  UIAnimation::SwapText(label, "new", 0.4f);
  Seconds(0.1);
  EXPECT_EQ("old", label->text()->text);
  // 0.1 s is the middle of the fade out, so the alpha is 1 - 0.875 = 0.125.
  EXPECT_NEAR(1 - quorvel::Utilities::EaseOut(0.5f), label->text()->color.a, 0.02f);
  // Seven more frames make 13, about 0.217 s, just past the swap at 0.2 s.
  Seconds(0.11);
  EXPECT_EQ("new", label->text()->text);
  Seconds(0.2);
  EXPECT_EQ("new", label->text()->text);
  EXPECT_FLOAT_EQ(1.0f, label->text()->color.a);
  // Only the alpha is animated; the label keeps its own colour.
  EXPECT_FLOAT_EQ(0.4f, label->text()->color.g);
}

}  // namespace
}  // namespace framework_test
