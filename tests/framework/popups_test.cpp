// Popups in the Sudoku scene: showing and hiding with their states, the close callback, the
// back key over several popups and the banner under them.
#include <any>

#include "framework/sudoku_fixture.h"
#include "platform/app.h"

namespace framework_test {
namespace {
using State = quorvel::Popup::State;

class PopupsTest : public SudokuSceneTest {};

TEST_F(PopupsTest, APopupZoomsInToShownAndItsButtonReportsTheChoiceBeforeTheFadeOut) {
  Start();
  quorvel::Popup* p = AddPopup("settings", 0.3f);
  EXPECT_FALSE(p->object().ActiveSelf());
  bool called = false;
  State stateInCallback = State::Shown;
  std::string action;
  Popups().Show("settings", {std::any(7)}, [&](bool cancelled, const quorvel::PopupData& out) {
    called = true;
    EXPECT_FALSE(cancelled);
    action = std::any_cast<std::string>(out.at(0));
    stateInCallback = p->state;
  });
  EXPECT_EQ(State::Showing, p->state);
  EXPECT_EQ(2, fakes->calls.bannerHides);  // by the popup and by the manager, as each does
  EXPECT_EQ(0.0f, p->animContainer->LocalScale().y);
  game->Advance(0.35);
  EXPECT_EQ(State::Shown, p->state);
  EXPECT_FLOAT_EQ(1.0f, p->CG()->Alpha());
  EXPECT_FLOAT_EQ(1.0f, p->animContainer->LocalScale().x);
  ASSERT_TRUE(game->Click("Close_settings"));
  EXPECT_TRUE(called);
  EXPECT_EQ("ok", action);
  EXPECT_EQ(State::Hidding, stateInCallback);
  EXPECT_TRUE(Popups().ActivePopups().empty());
  game->Advance(0.35);
  EXPECT_EQ(State::Hidden, p->state);
  EXPECT_FALSE(p->object().ActiveSelf());
}

TEST_F(PopupsTest, TheBackKeyClosesOnlyTheTopPopupAsCancelledAndShowsTheBanner) {
  Start();
  AddPopup("first");
  AddPopup("second");
  std::vector<std::pair<std::string, bool>> closed;
  Popups().Show("first", {}, [&](bool c, const quorvel::PopupData&) { closed.emplace_back("first", c); });
  Popups().Show("second", {}, [&](bool c, const quorvel::PopupData&) { closed.emplace_back("second", c); });
  game->Advance(0.5);
  const int shows = fakes->calls.bannerShows;
  game->Key("back");
  ASSERT_EQ(1u, closed.size());
  EXPECT_EQ("second", closed[0].first);
  EXPECT_TRUE(closed[0].second);
  ASSERT_EQ(1u, Popups().ActivePopups().size());
  EXPECT_EQ(Popups().GetPopupById("first"), Popups().ActivePopups()[0]);
  EXPECT_GT(fakes->calls.bannerShows, shows);
  game->Key("back");
  ASSERT_EQ(2u, closed.size());
  EXPECT_EQ("first", closed[1].first);
  EXPECT_FALSE(eng::app::IsQuitting());  // the popups took both presses
}

// Cuts a 0.4 s zoom after 0.1 s. The scale must freeze where it was, whereas alpha jumps to 1 and
// fades from there instead of continuing from its partial value.
TEST_F(PopupsTest, HidingDuringTheZoomStopsItAndFadesOutFromFullOpacity) {
  Start();
  quorvel::Popup* p = AddPopup("zoom", 0.4f);
  Popups().Show("zoom");
  game->Advance(0.1);
  const float scaleAtCut = p->animContainer->LocalScale().y;
  ASSERT_GT(scaleAtCut, 0.0f);
  ASSERT_LT(p->CG()->Alpha(), 1.0f);
  p->Hide(true);
  EXPECT_EQ(State::Hidding, p->state);
  EXPECT_FLOAT_EQ(1.0f, p->CG()->Alpha());
  // Half of the 0.4 s fade. The further 0.3 s below makes 0.5 s in all, enough to reach Hidden.
  game->Advance(0.2);
  EXPECT_FLOAT_EQ(scaleAtCut, p->animContainer->LocalScale().y);  // the zoom no longer runs
  EXPECT_LT(p->CG()->Alpha(), 0.5f);
  game->Advance(0.3);
  EXPECT_EQ(State::Hidden, p->state);
}

// The callback runs inside Hide, so Show("b") changes the active list while "a" is still being
// closed. Afterwards the list must hold just "b": "a" removed and the new entry not lost.
TEST_F(PopupsTest, ACallbackThatOpensAnotherPopupSeesTheFirstStillHidding) {
  Start();
  quorvel::Popup* a = AddPopup("a");
  quorvel::Popup* b = AddPopup("b");
  Popups().Show("a", {}, [&](bool, const quorvel::PopupData&) {
    EXPECT_EQ(State::Hidding, a->state);
    Popups().Show("b");
  });
  game->Advance(0.4);
  a->Hide(false);
  ASSERT_EQ(1u, Popups().ActivePopups().size());
  EXPECT_EQ(b, Popups().ActivePopups()[0]);
  EXPECT_EQ(State::Showing, b->state);
}

// A repeated Show must not add a second entry, and an unknown id is logged without touching the
// list.
TEST_F(PopupsTest, ShowingAnOpenPopupOrAnUnknownIdDoesNothing) {
  Start();
  AddPopup("a");
  Popups().Show("a");
  Popups().Show("a");
  EXPECT_EQ(1u, Popups().ActivePopups().size());
  Popups().Show("ghost");
  EXPECT_TRUE(logs->Contains("[PopupController] Popup with id ghost does not exist"));
  // The ignored repeat left one entry, so two closes in a row cannot both succeed; a duplicate of
  // "a" in the list would let them.
  EXPECT_FALSE(Popups().CloseActivePopup() && Popups().CloseActivePopup());
}

TEST_F(PopupsTest, TheButtonFormAsksForInterstitialsForNewGameAndSettings) {
  Start();
  AddPopup("new_game");
  AddPopup("settings");
  AddPopup("other");
  Popups().Show("new_game");
  Popups().Show("settings");
  Popups().Show("other");
  EXPECT_EQ(2, fakes->calls.interstitials);
  EXPECT_EQ(std::vector<std::string>{"new_game"}, fakes->calls.events);
}

}  // namespace
}  // namespace framework_test

namespace framework_test {
namespace {

// A popup or screen destroyed while the scene runs leaves the managers' lists, so the back
// key and later calls never reach it.
TEST_F(PopupsTest, DestroyedPopupsAndScreensLeaveTheManagers) {
  Start();
  quorvel::Popup* p = AddPopup("doomed");
  quorvel::Screen* s = AddScreen("doomed_screen", false, 0.1f);
  Popups().Show("doomed");
  Screens().Show("doomed_screen");
  eng::Destroy(&p->object());
  eng::Destroy(&s->object());
  // Gives the destruction a frame to run its course before the managers' lists are read.
  Frames(1);
  EXPECT_TRUE(Popups().ActivePopups().empty());
  EXPECT_FALSE(Popups().CloseActivePopup());
  // Destroying the current screen empties the current id but keeps the back stack, which still
  // holds "main" for the back key to return to.
  EXPECT_EQ("", Screens().CurrentScreenId());
  game->Key("back");  // goes back to the home screen on the stack
  EXPECT_EQ("main", Screens().CurrentScreenId());
  Popups().Show("doomed");
  EXPECT_TRUE(logs->Contains("[PopupController] Popup with id doomed does not exist"));
}

}  // namespace
}  // namespace framework_test
