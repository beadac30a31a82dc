// Object pools in both behaviours, list items and the screens' back button, in the Sudoku
// scene.
#include "framework/list_items.h"
#include "framework/object_pool.h"
#include "framework/sudoku_fixture.h"
#include "framework/ui_build.h"
#include "platform/ui.h"

namespace framework_test {
namespace {
using quorvel::ObjectPool;

// Factory handed to ObjectPool as a plain function: the pool calls it with a parent whenever it
// needs another cell. The collider and button make the cell a tap target, which is what gives the
// tap flags checked for the Transparent behaviour a purpose.
eng::SceneObject* Cell(eng::SceneObject* parent) {
  eng::SceneObject* o = eng::CreateObject("Cell", parent);
  o->layer = eng::layers::UI;
  o->AddSprite("cell_empty", {1, 1});
  o->AddCollider({1, 1});
  o->AddComponent<eng::Button>();
  return o;
}

class PoolTest : public SudokuSceneTest {};

// Takes three objects from a pool filled with two, returns them and takes three again, once per
// behaviour. Comparing pointers with the first round proves both reuse and order.
TEST_F(PoolTest, ObjectsComeBackInCreationOrderWithoutNewOnesInBothBehaviours) {
  Start();
  for (auto behaviour : {ObjectPool::Behaviour::Deactivate, ObjectPool::Behaviour::Transparent}) {
    SCOPED_TRACE(static_cast<int>(behaviour));
    eng::SceneObject* idle = ObjectPool::CreatePoolContainer(nullptr, "Idle");
    EXPECT_FALSE(idle->ActiveSelf());
    eng::SceneObject* board = eng::CreateObject("Board");
    ObjectPool pool(Cell, 2, idle, behaviour);
    EXPECT_EQ(2, pool.Count());
    std::vector<eng::SceneObject*> first;
    for (int i = 0; i < 3; ++i) {
      // Starts at the value that the third request must change; the second round starts it at true
      // instead, so GetObject has to write the flag in both directions.
      bool created = false;
      first.push_back(pool.GetObject(board, &created));
      // The pool was built with 2 objects, so requests 0 and 1 are served from stock and only i ==
      // 2 has to create one.
      EXPECT_EQ(i == 2, created);
      EXPECT_EQ(board, first.back()->Parent());
    }
    pool.ReturnAllObjectsToPool();
    for (eng::SceneObject* o : first) {
      EXPECT_EQ(idle, o->Parent());
      if (behaviour == ObjectPool::Behaviour::Deactivate) {
        EXPECT_FALSE(o->ActiveSelf());
      } else {
        // A transparent object keeps its own active flag and is hidden by zero group alpha, with
        // taps and interaction switched off.
        EXPECT_TRUE(o->ActiveSelf());
        EXPECT_FLOAT_EQ(0, o->groupAlpha);
        EXPECT_FALSE(o->groupBlocksTaps);
        EXPECT_FALSE(o->groupInteractable);
      }
    }
    for (int i = 0; i < 3; ++i) {
      bool created = true;
      EXPECT_EQ(first[static_cast<size_t>(i)], pool.GetObject(board, &created));
      EXPECT_FALSE(created);
      if (behaviour == ObjectPool::Behaviour::Transparent) {
        EXPECT_FLOAT_EQ(1, first[static_cast<size_t>(i)]->groupAlpha);
      }
    }
    // Count covers the objects handed out as well: 2 made at the start plus 1 on demand, none
    // added in the second round.
    EXPECT_EQ(3, pool.Count());
    pool.DestroyAllObjects();
    EXPECT_EQ(0, pool.Count());
  }
}

// ReturnObjectToPool is static, so it has to find the owning pool from the object itself; without
// one it logs the name and leaves the object active.
TEST_F(PoolTest, ReturningAnObjectNoPoolMadeIsLoggedAndLeftAlone) {
  Start();
  eng::SceneObject* stray = eng::CreateObject("Stray");
  ObjectPool::ReturnObjectToPool(stray);
  EXPECT_TRUE(logs->Contains("[ObjectPool] ReturnToPool: The gameObject Stray does not belong to any pool."));
  EXPECT_TRUE(stray->ActiveSelf());
}

// Clicks the same row twice, first without a handler and then with one, so the warning path and
// the reporting path share one Index and Data.
TEST_F(PoolTest, AListItemReportsItsIndexAndDataOrWarnsWithoutAHandler) {
  Start();
  eng::SceneObject* row = quorvel::ui::MakeButton(nullptr, "Row", "button_green", {3, 1}, "easy", {0, 3, -6}, nullptr,
                                                  "");
  auto* item = row->AddComponent<quorvel::ClickableListItem>();
  item->Index = 4;
  item->Data = std::string("easy");
  Frames(1);
  ASSERT_TRUE(game->Click("Row"));
  EXPECT_TRUE(logs->Contains("[ClickableListItem] OnListItemClicked has not been set on object Row"));
  int index = -1;
  std::string data;
  // Data travels as std::any, so the handler must cast to the exact stored type; a string literal
  // stored without std::string would make this any_cast throw.
  item->OnListItemClicked = [&](int i, const std::any& d) {
    index = i;
    data = std::any_cast<std::string>(d);
  };
  ASSERT_TRUE(game->Click("Row"));
  EXPECT_EQ(4, index);
  EXPECT_EQ("easy", data);
  // The missing button is reported once the component has had a frame, not by AddComponent, hence
  // the Frames(1) before the check.
  eng::CreateObject("NoButton")->AddComponent<quorvel::ClickableListItem>();
  Frames(1);
  EXPECT_TRUE(logs->Contains("[ClickableListItem] There is no Button component on object NoButton"));
}

// Follows the button's alpha through a full trip: 0 at home, 1 on another screen, 0 again after
// its own click has led back.
TEST_F(PoolTest, TheBackButtonFadesInAwayFromHomeAndOutAtHomeAndGoesBack) {
  Start();
  AddScreen("game", false, 0.1f);
  eng::SceneObject* back = quorvel::ui::MakeButton(nullptr, "Back", "button_round", {1, 1}, "", {-3, 5.8f, -6}, nullptr,
                                                   "");
  auto* button = back->AddComponent<quorvel::ScreenBackButton>();
  Frames(1);
  EXPECT_FLOAT_EQ(0, button->CG()->Alpha());
  Screens().Show("game");
  // Half of the fade gives 1 − 0.5³ = 0.875 for a cubic ease-out; a linear fade would be near 0.5
  // and fail. The tolerance absorbs the frame steps.
  game->Advance(0.25);
  EXPECT_NEAR(0.875f, button->CG()->Alpha(), 0.05f);  // EaseOut at half of 0.5 s
  // Brings the total to 0.55 s, just past the 0.5 s fade, so the end value can be compared
  // exactly.
  game->Advance(0.3);
  EXPECT_FLOAT_EQ(1, button->CG()->Alpha());
  ASSERT_TRUE(game->Click("Back"));
  EXPECT_EQ("main", Screens().CurrentScreenId());
  game->Advance(0.6);
  EXPECT_FLOAT_EQ(0, button->CG()->Alpha());
  // Transparent, it still takes taps (and there is nowhere to go back to).
  ASSERT_TRUE(game->Click("Back"));
  EXPECT_TRUE(logs->Contains("[ScreenController] There is no screen on the back stack to go back to."));
}

}  // namespace
}  // namespace framework_test
