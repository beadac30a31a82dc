// The specials on a line that the held piece would complete wobble while the highlight is
// shown, and rest exactly where they were when it goes.
#include <gtest/gtest.h>

#include <cmath>

#include "block/block_automation.h"
#include "block/board_items/bomb.h"
#include "block/board_items/items_fixture.h"
#include "block/board_items/rocket.h"
#include "block/board_items/time_add.h"
#include "block/data.h"

namespace specials_test {
namespace {

struct WobbleCase {
  rules::Mode mode;
  int status;  // of the special at (0, 5); a rocket sits at (0, 2) in every case
  int number;
};

class WobbleTest : public SpecialsTest, public ::testing::WithParamInterface<WobbleCase> {
 protected:
  // The special at (0, 5): whether it wobbles, and how far it is from rest.
  bool Shaking(float* offset) {
    switch (GetParam().status) {
      case 3: {
        block::Bomb* b = block::PoolsBomb::instance->listBomb.Items().at(0);
        *offset = std::fabs(b->object().LocalPosition().y - b->localPos.y);
        return b->isShake;
      }
      default: {
        block::TimeAdd* m = block::PoolAddTime::instance->listAddTime.Items().at(0);
        *offset = std::fabs(m->object().LocalRotation());
        return m->isShake;
      }
    }
  }
};

TEST_P(WobbleTest, SpecialsWobbleUnderTheHighlightAndComeToRestWhenItGoes) {
  const WobbleCase c = GetParam();
  Play(c.mode,
       SpecialRecord({"........", "........", "........", "........", "........", "........", "........", ".1234512"},
                     {{0, 5, c.status, c.number}, {0, 2, 4}}, {{0, 0, 1}, {0, 1, 2}}));
  block::Rocket* rocket = block::PoolsRocket::instance->pooledObjects.Items().at(0);

  Hold(0, 0, 0);  // the dot over (0, 0) completes row 0
  game->Advance(0.3);
  float offset = 0;
  EXPECT_TRUE(Shaking(&offset));
  EXPECT_GT(offset, 0.001f);
  EXPECT_TRUE(rocket->isShake);
  EXPECT_GT(std::fabs(rocket->object().LocalRotation()), 1.0f);

  // Over a cell where it completes nothing, the highlight and the wobbles go.
  std::string error;
  const auto away = block::block_automation::PlanPlace(0, 4, 4, &error);
  ASSERT_EQ(error, "");
  game->TouchMove(away.moves.back());
  game->Advance(0.2);
  EXPECT_FALSE(Shaking(&offset));
  EXPECT_FLOAT_EQ(offset, 0.0f);
  EXPECT_FALSE(rocket->isShake);
  EXPECT_FLOAT_EQ(rocket->object().LocalRotation(), 0.0f);
  Release();
}

INSTANTIATE_TEST_SUITE_P(Kinds, WobbleTest,
                         ::testing::Values(WobbleCase{rules::Mode::Bomb, 3, 6}, WobbleCase{rules::Mode::Timed, 5, 9}),
                         [](const auto& param) { return param.param.status == 3 ? "Bomb" : "TimeAdd"; });

}  // namespace
}  // namespace specials_test
