// The `dump` object "sudoku": screen, back stack, open popups with their states, the two
// switches and the save file's text as it is on disk.
#include "framework/sudoku_fixture.h"

namespace framework_test {
namespace {

class SudokuDumpTest : public SudokuSceneTest {
 protected:
  eng::Json Field() {
    const eng::Json d = game->Dump();
    const eng::Json* f = d.Get("sudoku");
    return f ? *f : eng::Json();
  }
};

TEST_F(SudokuDumpTest, ShowsScreensPopupsSwitchesAndTheFileOnDisk) {
  Start();
  AddScreen("game", false, 0.1f);
  AddPopup("first", 0.3f);
  AddPopup("second", 0.3f);
  eng::Json f = Field();
  EXPECT_EQ("main", f.Get("screen")->AsString());
  EXPECT_EQ(0u, f.Get("backStack")->Size());
  EXPECT_EQ(0u, f.Get("popups")->Size());
  EXPECT_TRUE(f.Get("music")->AsBool());
  EXPECT_TRUE(f.Get("effects")->AsBool());
  EXPECT_TRUE(f.Get("saveFile")->IsNull());

  Screens().Show("game");
  Popups().Show("first");
  game->Advance(0.5);
  Popups().Show("second");
  game->Background();
  f = Field();
  EXPECT_EQ("game", f.Get("screen")->AsString());
  ASSERT_EQ(1u, f.Get("backStack")->Size());
  EXPECT_EQ("main", f.Get("backStack")->At(0).AsString());
  ASSERT_EQ(2u, f.Get("popups")->Size());
  EXPECT_EQ("first", f.Get("popups")->At(0).Get("id")->AsString());
  EXPECT_EQ("Shown", f.Get("popups")->At(0).Get("state")->AsString());
  EXPECT_EQ("second", f.Get("popups")->At(1).Get("id")->AsString());
  EXPECT_EQ("Showing", f.Get("popups")->At(1).Get("state")->AsString());
  EXPECT_EQ(ReadSaveFile(), f.Get("saveFile")->AsString());
  EXPECT_FALSE(ReadSaveFile().empty());

  game->Key("back");  // the top popup starts to hide and leaves the list
  f = Field();
  ASSERT_EQ(1u, f.Get("popups")->Size());
  EXPECT_EQ("first", f.Get("popups")->At(0).Get("id")->AsString());
}

}  // namespace
}  // namespace framework_test
