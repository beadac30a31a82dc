// Starting again within a visit (restart from the pause panel, replay after game over, the
// back key on the revive offer), and the automation's `place` command itself.
#include <filesystem>
#include <fstream>

#include "block/block.h"
#include "block/block_fixture.h"
#include "block/data.h"
#include "block/manager.h"
#include "block/rule_data.h"
#include "engine/frame_steps.h"
#include "platform/log.h"
#include "platform/prefs.h"

using block_test::BlockGameTest;
using block_test::Picture;
using block_test::Record;

namespace {
std::vector<std::string> ObstaclesOnly(std::vector<std::string> rows) {
  for (auto& r : rows)
    for (char& c : r)
      if (c != '#') c = '.';
  return rows;
}

// The board of hard layout `layout` alone, as Picture draws it (top row first).
std::vector<std::string> LayoutPicture(int layout) {
  const int n = block::Data::MATRIX_N;
  std::vector<std::string> rows(static_cast<size_t>(n), std::string(static_cast<size_t>(n), '.'));
  for (auto [i, j] : block::GameRuleData().hardLayouts.at(static_cast<size_t>(layout)))
    rows[static_cast<size_t>(n - 1 - i)][static_cast<size_t>(j)] = '#';
  return rows;
}

// The first anchor where tray piece `index` fits, scanning as the controller does.
std::pair<int, int> FirstFit(int index) {
  block::Block* b = block::Manager::instance->TrayBlocks()[static_cast<size_t>(index)];
  for (int i = 0; i < block::Data::MATRIX_N; ++i)
    for (int j = 0; j < block::Data::MATRIX_N; ++j)
      if (b->CheckAbilitiInMatrixBlock(i, j)) return {i, j};
  return {-1, -1};
}
}  // namespace

class RestartTest : public BlockGameTest {};

// Each hard game is dealt its layout from its own seed, a restarted or replayed one too, and
// the layout is the one its record names (so the score server can check it).
TEST_F(RestartTest, RestartAndReplayDealTheirOwnHardLayout) {
  Start(rules::Mode::Hard);
  const auto layout = Picture(Board(), Dump()["colors"]);
  ASSERT_EQ(ObstaclesOnly(layout), layout);
  ASSERT_TRUE(block::Manager::instance->recording);
  EXPECT_EQ(layout, LayoutPicture(block::Manager::instance->record.hardLayout));
  for (int k = 0; k < 2; ++k) {
    auto [i, j] = FirstFit(0);
    ASSERT_GE(i, 0);
    Place(0, i, j);
  }
  ASSERT_NE(Picture(Board(), Dump()["colors"]), layout);
  ASSERT_GT(Score(), 0);
  block::Manager::instance->SaveGameData();

  // Restart from the pause panel: the board clears with its animation, then a new game.
  block::Manager::instance->ResetButton();
  EXPECT_FALSE(HasStored(block::Data::KEY_GAME_DATA));
  game->Advance(2.5);
  ASSERT_TRUE(block::Manager::instance->recording);
  EXPECT_EQ(Picture(Board(), Dump()["colors"]), LayoutPicture(block::Manager::instance->record.hardLayout))
      << "the board holds the new game's layout and nothing else";
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(Dump()["tray"].Size(), 3u);

  // Game over, then replay from the panel with the back key.
  auto [i, j] = FirstFit(0);
  Place(0, i, j);
  block::Manager::instance->GameOverFunction();
  game->Advance(3.1);
  ASSERT_EQ(Dump()["flags"].Get("idPopup")->AsInt(), block::Data::POPUP_GAME_OVER);
  game->Key("back");
  game->Advance(2.5);
  eng::Json d = Dump();
  ASSERT_TRUE(block::Manager::instance->recording);
  EXPECT_EQ(Picture(d["board"], d["colors"]), LayoutPicture(block::Manager::instance->record.hardLayout));
  EXPECT_FALSE(d["flags"].Get("isGameOver")->AsBool());
  EXPECT_FALSE(d["flags"].Get("isPauseGame")->AsBool());
  EXPECT_EQ(d["tray"].Size(), 3u);
  EXPECT_EQ(Score(), 0);
  EXPECT_NEAR(eng::Find("Board")->Position().y, 1.1f, 1e-3) << "the board came back";
}

class AutomationTest : public BlockGameTest {};

TEST_F(AutomationTest, PlaceDragsThePieceThroughTouchesAndReportsTheGame) {
  Start(rules::Mode::Classic, Record(std::vector<std::string>(8, "........"), {{0, 0, 1}, {4, 1, 2}, {0, 2, 3}}, 0));
  const std::string script = dataDir + "/place.txt";
  {
    std::ofstream out(script);
    out << "place 1 2 6\nplace 0 9 9\nwait 30\n";
  }
  std::string error;
  ASSERT_TRUE(eng::script::Open(script, &error)) << error;
  game->Advance(1.5);
  eng::Json d = Dump();
  EXPECT_EQ(d["mode"].AsInt(), 8);
  EXPECT_EQ(d["score"].AsInt(), 3);
  EXPECT_EQ(d["best"].AsInt(), 3);
  const auto rows = Picture(d["board"], d["colors"]);
  EXPECT_EQ(rows[7 - 2][6], '2');
  EXPECT_EQ(rows[7 - 3][6], '2');
  EXPECT_EQ(rows[7 - 4][6], '2');
  EXPECT_EQ(SoundCount("Error"), 1) << "the impossible target is a refused drop";
  ASSERT_EQ(d["tray"].Size(), 2u);
  EXPECT_EQ(d["tray"].At(0).Get("slot")->AsInt(), 0);
  EXPECT_EQ(d["tray"].At(1).Get("cells")->Dump(), "[[0,0]]");
  EXPECT_TRUE(d["saved"].IsString()) << "the record resumed stays stored until the next save";
  EXPECT_EQ(d["countStep"].AsInt(), 0);
  EXPECT_EQ(d["flags"].Get("countHelp")->AsInt(), block::Data::HELP_DONE);
  eng::script::Close();
}

// A target far off any board is a typing error, reported, and the piece stays where it is; a
// target just off the board is a refused drop like any other.
TEST_F(AutomationTest, PlaceFarOffTheBoardIsAnErrorLine) {
  Start(rules::Mode::Classic, Record(std::vector<std::string>(8, "........"), {{0, 0, 1}}, 0));
  const std::string script = dataDir + "/place.txt";
  std::ofstream(script) << "place 0 2147483647 2147483647\nplace 0 -101 0\nplace 0 100 -100\nwait 2\n";
  std::string error;
  ASSERT_TRUE(eng::script::Open(script, &error)) << error;
  eng::log::Capture log;
  game->Advance(2);
  EXPECT_TRUE(log.Contains("script line 1: place: ROW and COL must lie within -100 to 100"));
  EXPECT_TRUE(log.Contains("script line 2: place: ROW and COL must lie within -100 to 100"));
  EXPECT_FALSE(log.Contains("script line 3"));
  EXPECT_EQ(SoundCount("Error"), 1) << "only the third line was played, as a refused drop";
  EXPECT_EQ(Dump()["tray"].Size(), 1u);
  eng::script::Close();
}
