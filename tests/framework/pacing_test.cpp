// The window's frame pacing under the framework's animations: a screen swipe, a popup's zoom
// and fade, and a delayed animation keep the loop awake until they settle, and the scene rests
// once they have (the decision the window takes, asked on the headless backend).
#include <functional>

#include "engine/engine.h"
#include "framework/canvas_group.h"
#include "framework/popup.h"
#include "framework/rect_transform.h"
#include "framework/sudoku_fixture.h"
#include "framework/ui_animation.h"
#include "framework/ui_component.h"

namespace framework_test {
namespace {

class AnimationPacingTest : public SudokuSceneTest {
 protected:
  bool Resting() { return eng::engine::IdleSeconds() > 1.0; }
  // Frames until `settled` holds (at most `seconds`), each of which must have kept the window
  // at full rate; returns the frames it took.
  int FramesAwakeUntil(const std::function<bool()>& settled, double seconds) {
    int n = 0;
    for (; n < seconds * 60 && !settled(); ++n) {
      Frames(1);
      if (!settled()) {
        EXPECT_EQ(eng::engine::IdleSeconds(), 0.0) << "frame " << n << ": asleep while it moves";
      }
    }
    EXPECT_TRUE(settled());
    // The frame after the last step is owed too: it draws the object at rest.
    EXPECT_EQ(eng::engine::IdleSeconds(), 0.0) << "the settled picture is never drawn";
    return n;
  }
};

TEST_F(AnimationPacingTest, ScreenSwipesAndPopupsKeepTheWindowAwakeUntilTheySettle) {
  Start();
  Frames(30);
  ASSERT_TRUE(Resting()) << "the framework's home screen at rest lets the window sleep";
  quorvel::Screen* other = AddScreen("game", true, 0.4f);
  Frames(2);
  ASSERT_TRUE(Resting());

  Screens().Show("game");
  EXPECT_GE(FramesAwakeUntil([&] { return other->RectT()->AnchoredPosition().x == 0; }, 1.0), 20);
  Frames(1);
  EXPECT_TRUE(Resting()) << "settled: back to sleep";

  quorvel::Popup* p = AddPopup("settings", 0.3f);
  Popups().Show("settings", {}, nullptr);
  FramesAwakeUntil([&] { return p->state == quorvel::Popup::State::Shown; }, 1.0);
  EXPECT_FLOAT_EQ(p->animContainer->LocalScale().x, 1.0f);
  Frames(1);
  EXPECT_TRUE(Resting());
  p->HideWithAction("ok");
  FramesAwakeUntil([&] { return p->state == quorvel::Popup::State::Hidden; }, 1.0);
  Frames(1);
  EXPECT_TRUE(Resting());
}

TEST_F(AnimationPacingTest, AStartDelayIsSleptThroughAndTheAnimationThenRunsAtFullRate) {
  Start();
  Frames(30);
  eng::SceneObject* o = eng::CreateObject("Widget");
  o->AddSprite("button_blue", {2, 1});
  quorvel::GetOrAdd<quorvel::CanvasGroup>(o);
  quorvel::UIAnimation* a = quorvel::UIAnimation::Alpha(o, 0, 1, 0.25f);
  a->startDelay = 0.5f;
  a->Play();
  Frames(1);
  EXPECT_NEAR(eng::engine::IdleSeconds(), 0.5, 0.02) << "sleeps out the delay";
  game->Advance(0.5);
  FramesAwakeUntil([&] { return o->GetComponent<quorvel::CanvasGroup>()->Alpha() == 1.0f; }, 1.0);
  Frames(1);
  EXPECT_TRUE(Resting());
}

}  // namespace
}  // namespace framework_test
