// A restart from the pause panel clears every cell at once: bombs and extra-time markers go
// without effect on the game (no explosion, no time), rockets still launch their fliers, and
// the new game starts clean once they have landed.
#include <gtest/gtest.h>

#include <string>

#include "block/board_items/items_fixture.h"
#include "block/data.h"
#include "block/manager.h"

namespace specials_test {
namespace {

struct RestartCase {
  rules::Mode mode;
  int status;         // 3 bombs or 5 markers, at (1, 1) and (4, 6)
  const char* field;  // their dump list
  const char* sound;  // played as each goes
};

class RestartSpecialsTest : public SpecialsTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RestartSpecialsTest, RestartRemovesThemAtOnceAndRocketsStillFly) {
  const RestartCase c = GetParam();
  Play(c.mode,
       SpecialRecord({"........", "........", "........", "......3.", "........", "..4.....", ".2......", "1......."},
                     {{1, 1, c.status, 1}, {4, 6, c.status, 2}, {2, 2, 4}}, {{0, 0, 1}}, 50, 2, 60.0f));
  ASSERT_EQ(Dump()[c.field].Size(), 2u);
  const int soundsBefore = SoundCount(c.sound);

  block::Manager::instance->ResetButton();
  EXPECT_EQ(Dump()[c.field].Size(), 0u);
  EXPECT_EQ(SoundCount(c.sound) - soundsBefore, 2);
  EXPECT_EQ(Fliers(), 4);

  game->Advance(2.0);
  EXPECT_EQ(Fliers(), 0);
  EXPECT_FALSE(block::Data::isHaveRocketFly);
  EXPECT_FALSE(block::Data::isGameOver);
  EXPECT_EQ(SoundCount("boomBreak"), 0);
  EXPECT_TRUE(clockAdds.empty());
  for (int i = 0; i < block::Data::MATRIX_N; ++i)
    for (int j = 0; j < block::Data::MATRIX_N; ++j) EXPECT_EQ(StatusAt(i, j), 0) << i << "," << j;
  EXPECT_EQ(block::Manager::instance->TrayBlocks().size(), 3u);

  // The new game plays on from nothing.
  EXPECT_EQ(Score(), 0);
  ASSERT_TRUE(PlaceWithoutClear(0));
  game->Advance(0.6);
  EXPECT_GT(Score(), 0);
  EXPECT_FALSE(block::Data::isGameOver);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RestartSpecialsTest,
                         ::testing::Values(RestartCase{rules::Mode::Bomb, 3, "bombs", "boomEat"},
                                           RestartCase{rules::Mode::Timed, 5, "addTimes", "appear"}),
                         [](const auto& param) { return std::string(param.param.field); });

}  // namespace
}  // namespace specials_test
