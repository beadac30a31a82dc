// Screens in the Sudoku scene: switching, the back stack in both directions, swipe and fade
// transitions, and the back key.
#include "framework/rect_transform.h"
#include "framework/sudoku_fixture.h"
#include "platform/app.h"

namespace framework_test {
namespace {

class ScreensTest : public SudokuSceneTest {
 protected:
  float X(quorvel::Screen* s) { return s->RectT()->AnchoredPosition().x; }
  float Alpha(quorvel::Screen* s) { return s->CG()->Alpha(); }
  quorvel::Screen* Home() { return Screens().GetScreenById("main"); }
};

TEST_F(ScreensTest, TheSceneOpensOnTheHomeScreenWithAnEmptyStack) {
  Start();
  EXPECT_EQ("main", Screens().CurrentScreenId());
  EXPECT_TRUE(Screens().BackStack().empty());
  EXPECT_EQ(1.0f, Alpha(Home()));
}

TEST_F(ScreensTest, SwipingForwardAndBackMovesBothScreensTheRightWay) {
  Start();
  quorvel::Screen* other = AddScreen("game", true, 0.4f);
  for (quorvel::TransitionInfo* t : {&Home()->showTransition, &Home()->hideTransition}) {
    t->animate = true;
    t->animationType = quorvel::TransitionInfo::Type::Swipe;
    t->animationDuration = 0.4f;
    t->animationStyle = quorvel::UIAnimation::Style::Linear;
  }
  const float w = other->RectT()->SizeDelta().x;
  EXPECT_FLOAT_EQ(7.2f, w);
  EXPECT_FALSE(other->IsVisible());

  Screens().Show("game");
  EXPECT_EQ(std::vector<std::string>{"main"}, Screens().BackStack());
  EXPECT_FLOAT_EQ(w, X(other));  // the start values at once: the new screen waits at the right
  EXPECT_FLOAT_EQ(0, X(Home()));
  game->Advance(0.2);
  EXPECT_NEAR(w / 2, X(other), 0.2f);    // entering from the right
  EXPECT_NEAR(-w / 2, X(Home()), 0.2f);  // leaving to the left
  game->Advance(0.3);
  EXPECT_FLOAT_EQ(0, X(other));
  EXPECT_FLOAT_EQ(-w, X(Home()));
  EXPECT_FALSE(Home()->IsVisible());
  EXPECT_TRUE(other->IsVisible());

  Screens().Back();
  EXPECT_TRUE(Screens().BackStack().empty());
  EXPECT_EQ("main", Screens().CurrentScreenId());
  EXPECT_FLOAT_EQ(-w, X(Home()));  // coming back from the left
  game->Advance(0.2);
  EXPECT_NEAR(-w / 2, X(Home()), 0.2f);
  EXPECT_NEAR(w / 2, X(other), 0.2f);  // the other screen leaves to the right
  game->Advance(0.3);
  EXPECT_FLOAT_EQ(0, X(Home()));
  EXPECT_FLOAT_EQ(w, X(other));
  EXPECT_FALSE(other->IsVisible());
}

TEST_F(ScreensTest, FadingScreensEndVisibleAndInvisibleAndTapsReachOnlyTheShownOne) {
  Start();
  quorvel::Screen* a = AddScreen("a", false, 0.3f);
  Screens().Show("a");
  EXPECT_FLOAT_EQ(0, Alpha(a));
  game->Advance(0.15);
  EXPECT_NEAR(0.5f, Alpha(a), 0.06f);
  game->Advance(0.2);
  EXPECT_FLOAT_EQ(1, Alpha(a));
  EXPECT_TRUE(a->CG()->Interactable());
  EXPECT_TRUE(game->Click("Button_a"));
  // The home screen's button is hidden under it and no target any more.
  EXPECT_FALSE(game->Click("HomeButton"));
}

TEST_F(ScreensTest, ShowingTheCurrentScreenAgainDoesNothing) {
  Start();
  AddScreen("a", false);
  int switches = 0;
  Screens().OnSwitchingScreens.AddListener([&](const std::string&, const std::string&) { ++switches; });
  Screens().Show("main");
  EXPECT_TRUE(Screens().BackStack().empty());
  EXPECT_EQ(0, switches);
  Screens().Show("a");
  Screens().Show("a");
  EXPECT_EQ(1, switches);
  EXPECT_EQ(std::vector<std::string>{"main"}, Screens().BackStack());
}

TEST_F(ScreensTest, BackToWalksTheStackAndGoesHomeForAnIdNotOnIt) {
  Start();
  for (const char* id : {"a", "b", "c"}) AddScreen(id, false, 0.1f);
  Screens().Show("a");
  Screens().Show("b");
  Screens().Show("c");
  EXPECT_EQ((std::vector<std::string>{"main", "a", "b"}), Screens().BackStack());
  Screens().BackTo("a");
  EXPECT_EQ("a", Screens().CurrentScreenId());
  EXPECT_EQ(std::vector<std::string>{"main"}, Screens().BackStack());
  Screens().Show("b");
  Screens().BackTo("nowhere");
  EXPECT_EQ("main", Screens().CurrentScreenId());
  EXPECT_TRUE(Screens().BackStack().empty());
}

TEST_F(ScreensTest, UnknownScreensAndAnEmptyStackAreLoggedAndIgnored) {
  Start();
  Screens().Show("nowhere");
  EXPECT_TRUE(logs->Contains("[ScreenTransitionController] No Screen exists with the id nowhere"));
  EXPECT_TRUE(logs->Contains("[ScreenController] Could not find screen with the given screenId: nowhere"));
  EXPECT_EQ("main", Screens().CurrentScreenId());
  Screens().Back();
  EXPECT_TRUE(logs->Contains("[ScreenController] There is no screen on the back stack to go back to."));
}

TEST_F(ScreensTest, TheBackKeyGoesBackAndQuitsOnTheHomeScreen) {
  Start();
  AddScreen("a", false, 0.1f);
  Screens().Show("a");
  game->Key("back");
  EXPECT_EQ("main", Screens().CurrentScreenId());
  EXPECT_FALSE(eng::app::IsQuitting());
  game->Key("back");
  EXPECT_TRUE(eng::app::IsQuitting());
}

}  // namespace
}  // namespace framework_test

namespace framework_test {
namespace {

// The safe area's insets (window pixels) come off the screens' top and bottom edges, in
// interface units; the width and the horizontal place stay.
TEST_F(ScreensTest, ScreensFitTheSafeAreaOnTheirFirstFrame) {
  Start();
  eng::app::SetSafeAreaInsets(75, 30);  // 960 px for 12.8 units: 75 px = 1 unit, 30 px = 0.4
  quorvel::Screen* s = AddScreen("late", false);
  Frames(1);
  EXPECT_FLOAT_EQ(7.2f, s->RectT()->SizeDelta().x);
  EXPECT_NEAR(12.8f - 1.0f - 0.4f, s->RectT()->SizeDelta().y, 1e-4f);
  EXPECT_NEAR(-0.3f, s->RectT()->AnchoredPosition().y, 1e-4f);  // centre moved down by (1 − 0.4) / 2
  EXPECT_NEAR(6.4f - 1.0f, s->object().LocalPosition().y + s->RectT()->Top(), 1e-4f);
  EXPECT_FLOAT_EQ(0, s->RectT()->AnchoredPosition().x);
  s->FitSafeArea();  // fitting again gives the same rectangle
  EXPECT_NEAR(11.4f, s->RectT()->SizeDelta().y, 1e-4f);
  EXPECT_NEAR(-0.3f, s->RectT()->AnchoredPosition().y, 1e-4f);
}

}  // namespace
}  // namespace framework_test
