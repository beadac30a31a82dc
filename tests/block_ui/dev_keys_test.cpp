// The authoring keys (X, T, P) are for whoever builds layouts, not for players: they answer
// only when the game was started with --dev-keys.
#include <filesystem>

#include "block/data.h"
#include "block/manager.h"
#include "block_ui/whole_game_fixture.h"

using block_test::WholeGameTest;

namespace {

class DevKeysTest : public WholeGameTest {
 protected:
  void TearDown() override {
    block::Data::devKeys = false;
    WholeGameTest::TearDown();
  }
  std::filesystem::path LayoutFile() const { return std::filesystem::path(dataDir) / "help_start_3.json"; }
  void PressAll() {
    for (const char* k : {"x", "t", "p"}) game->Key(k);
    game->Advance(0.5);
  }
};

TEST_F(DevKeysTest, AuthoringKeysAreDeadInAPlayersGameAndAnswerWithTheOption) {
  Start(rules::Mode::Classic);
  PressAll();
  EXPECT_TRUE(calls.gameOverShownAt.empty());
  EXPECT_FALSE(std::filesystem::exists(LayoutFile()));
  EXPECT_FALSE(Dump()["panels"]["tip"].AsBool());
  EXPECT_FALSE(block::Data::isGameOver);

  block::Data::devKeys = true;
  PressAll();
  EXPECT_EQ(calls.gameOverShownAt.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(LayoutFile()));
  EXPECT_TRUE(Dump()["panels"]["tip"].AsBool());
}

}  // namespace
