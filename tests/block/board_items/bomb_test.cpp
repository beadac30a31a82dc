// Bomb mode: arming on the sixth placement without a clear, the countdown, the explosion that
// ends the game, and defusing by clearing the bomb's cell.
#include <gtest/gtest.h>

#include "block/board_items/cells_board_items.h"
#include "block/board_items/items_fixture.h"
#include "block/data.h"
#include "block/manager.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace specials_test {
namespace {

using block_test::Piece;

class BombTest : public SpecialsTest {};

constexpr int kDot = 0;
constexpr int kSquare3 = 8;

TEST_F(BombTest, SixthPlacementWithoutClearArmsABombThatSameStepCounts) {
  Play(rules::Mode::Bomb, "");
  for (int k = 1; k <= 5; ++k) {
    ASSERT_TRUE(PlaceWithoutClear(0)) << "placement " << k;
    game->Advance(0.6);
    EXPECT_EQ(Dump()["bombs"].Size(), 0u) << "after placement " << k;
    EXPECT_EQ(block::Manager::instance->countStep, k);
  }
  ASSERT_TRUE(PlaceWithoutClear(0));
  game->Advance(0.6);
  const eng::Json bombs = Dump()["bombs"];
  ASSERT_EQ(bombs.Size(), 1u);
  const eng::Json& b = bombs.At(0);
  EXPECT_EQ(IntField(b, "count"), block::BOMB_COUNT_START - 1);  // armed and stepped by the same placement
  EXPECT_FALSE(BoolField(b, "isEat"));
  EXPECT_EQ(StatusAt(static_cast<int>(IntField(b, "i")), static_cast<int>(IntField(b, "j"))), 3);
  EXPECT_EQ(SoundCount("boomActive"), 1);
  EXPECT_EQ(block::Manager::instance->countStep, 0);

  // The next placement steps it again.
  ASSERT_TRUE(PlaceWithoutClear(0));
  game->Advance(0.6);
  EXPECT_EQ(IntField(Dump()["bombs"].At(0), "count"), block::BOMB_COUNT_START - 2);
}

TEST_F(BombTest, ExplosionEndsTheGameWithTheBombCaptionOneSecondLater) {
  Play(rules::Mode::Bomb,
       SpecialRecord({"........", "........", "........", "........", "...1....", "........", "........", "22......"},
                     {{3, 3, 3, 1}}, {{0, 0, 2}, {0, 1, 3}, {0, 2, 4}}, 40));
  ASSERT_EQ(Dump()["bombs"].Size(), 1u);
  Place(0, 5, 5);
  game->Frame();
  EXPECT_EQ(SoundCount("boomBreak"), 1);
  EXPECT_EQ(Dump()["bombs"].Size(), 0u);  // every bomb goes with the explosion
  EXPECT_NE(eng::Find("Explosive"), nullptr);
  eng::SceneObject* caption = eng::Find("SpriteEnd");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->sprite()->image, "caption_bomb");
  EXPECT_TRUE(block::Data::isPauseGame);
  EXPECT_FALSE(block::Data::isGameOver);
  // Leaving during the caption keeps no game to resume: it has already been lost.
  eng::prefs::Typed().DeleteKey(block::Data::KEY_GAME_DATA);
  game->Background();
  EXPECT_FALSE(HasStored(block::Data::KEY_GAME_DATA));
  game->Foreground();

  game->Advance(1.1);
  EXPECT_TRUE(block::Data::isGameOver);
  ASSERT_EQ(SoundTimes("over").size(), 1u);
  EXPECT_NEAR(SoundTimes("over")[0] - SoundTimes("boomBreak")[0], 1.0, 0.05);
  EXPECT_EQ(eng::Find("Explosive"), nullptr);  // the effect lasts 0.7 s
}

TEST_F(BombTest, DefusedBombIsNeverSteppedAgainWhileItsWaveRuns) {
  // Row 0 waits for its first cell; bomb A sits at its far end (0.7 s of wave away), bomb B
  // elsewhere keeps counting.
  Play(rules::Mode::Bomb,
       SpecialRecord({"........", "........", "........", "....3...", "........", "........", "........", ".1234512"},
                     {{0, 7, 3, 2}, {4, 4, 3, 5}}, {{0, 0, 0}, {0, 1, 1}, {0, 2, 2}}, 10));
  Place(0, 0, 0);
  const double clearedAt = Now();
  eng::Json bombs = Dump()["bombs"];
  ASSERT_EQ(bombs.Size(), 2u);
  EXPECT_TRUE(BoolField(bombs.At(0), "isEat"));
  EXPECT_EQ(IntField(bombs.At(0), "count"), 2);
  EXPECT_EQ(IntField(bombs.At(1), "count"), 4);

  // A second placement inside A's wave steps B only.
  ASSERT_TRUE(PlaceWithoutClear(0));
  ASSERT_LT(Now() - clearedAt, 0.7);
  bombs = Dump()["bombs"];
  ASSERT_EQ(bombs.Size(), 2u);
  EXPECT_EQ(IntField(bombs.At(0), "count"), 2);
  EXPECT_EQ(IntField(bombs.At(1), "count"), 3);
  EXPECT_EQ(SoundCount("boomEat"), 0);

  game->Advance(0.6);
  bombs = Dump()["bombs"];
  ASSERT_EQ(bombs.Size(), 1u);
  EXPECT_EQ(IntField(bombs.At(0), "i"), 4);
  ASSERT_EQ(SoundTimes("boomEat").size(), 1u);
  EXPECT_NEAR(SoundTimes("boomEat")[0] - clearedAt, 0.7, 0.05);
  EXPECT_FALSE(block::Data::isGameOver);
}

// The last free spot is taken by the move that sets the bomb off: the explosion's own ending
// stands, whether or not a revive advert is ready. No revive offer, no no-moves caption in
// place of the bomb's, and one game over a second after the blast.
class BombAndBlockedTrayTest : public BombTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BombAndBlockedTrayTest, TheExplosionEndsTheGame) {
  // Every row has two holes two columns apart: a dot fills one without completing a line and
  // the 3 x 3 square never finds room.
  const std::vector<std::string> board(8, "1.1.1111");
  Play(rules::Mode::Bomb, SpecialRecord(board, {{4, 4, 3, 1}}, {{kDot, 0, 2}, {kSquare3, 1, 3}}, 40));
  calls.rewardedReady = GetParam();
  Place(0, 0, 1);
  game->Frame();
  ASSERT_EQ(SoundCount("boomBreak"), 1);
  EXPECT_EQ(calls.saveMeShown, 0);

  game->Advance(0.9);  // past the caption's pulse
  eng::SceneObject* caption = eng::Find("SpriteEnd");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->sprite()->image, "caption_bomb");
  EXPECT_TRUE(SoundTimes("over").empty());

  game->Advance(0.3);
  ASSERT_EQ(SoundTimes("over").size(), 1u);
  EXPECT_NEAR(SoundTimes("over")[0] - SoundTimes("boomBreak")[0], 1.0, 0.05);
  game->Advance(3.5);
  EXPECT_EQ(calls.gameOverShownAt.size(), 1u);
  EXPECT_EQ(calls.saveMeShown, 0);
}

INSTANTIATE_TEST_SUITE_P(RewardedReady, BombAndBlockedTrayTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "AdvertReady" : "NoAdvert"; });

}  // namespace
}  // namespace specials_test
