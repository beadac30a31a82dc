// A piece held over the board while the game is paused, and the hints it leaves behind.
#include "block/block.h"
#include "block/cells.h"
#include "block/data.h"
#include "block/manager.h"
#include "block_ui/whole_game_fixture.h"
#include "effects/pool_crack.h"
#include "platform/camera.h"

using block_test::Picture;
using block_test::Record;
using block_test::WholeGameTest;

namespace {
constexpr int kDot = 0;
}

class HeldPieceTest : public WholeGameTest {};

TEST_F(HeldPieceTest, PausingWhileAPieceHighlightsALineRestoresTheLine) {
  Start(rules::Mode::Classic,
        Record({"........", "........", "........", "........", "........", "........", "........", "1111111."},
               {{kDot, 0, 3}, {kDot, 2, 4}}, 5));
  block::Cells* cells = block::Cells::instance;
  ASSERT_TRUE(cells);
  Hold(0, 0, 7);
  ASSERT_EQ(cells->CellAt(0, 0)->sprFront->image, "cell_empty");
  game->Key("back");  // the pause panel opens over the held piece
  game->Advance(0.5);
  ASSERT_TRUE(block::Data::isPauseGame);
  game->TouchMove(eng::camera::WorldToScreen({0.0f, 0.0f, 0.0f}));
  game->TouchUp();
  game->Advance(0.3);
  EXPECT_EQ(cells->CellAt(0, 0)->sprFront->image, "jewel_1") << "the row's jewels are shown again";
  EXPECT_EQ(cells->CellAt(0, 6)->sprFront->image, "jewel_1");
  EXPECT_EQ(effects::PoolCrack::instance->currentObjects.size(), 0u);
  EXPECT_FALSE(cells->CellAt(0, 7)->isAbilityFull) << "the empty cell is no longer counted as filled";

  // Back in the game, the same piece still previews and completes the row.
  game->Key("back");
  game->Advance(0.5);
  ASSERT_FALSE(block::Data::isPauseGame);
  Hold(0, 0, 7);
  EXPECT_EQ(effects::PoolCrack::instance->currentObjects.size(), 8u);
  Release();
  EXPECT_EQ(Picture(Board(), Dump()["colors"])[7], "........");
  EXPECT_EQ(Score(), 5 + 1 + 72);
}
