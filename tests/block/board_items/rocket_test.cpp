// Rockets: four fliers clear the rocket's row and column without scoring, set off the rockets
// they meet, hold back the end-of-move check until the last one lands, and clear every cell
// they pass however long a frame is.
#include "block/board_items/rocket.h"

#include <gtest/gtest.h>

#include "block/board_items/items_fixture.h"
#include "block/data.h"
#include "block/manager.h"
#include "platform/scene.h"

namespace specials_test {
namespace {

using block_test::Piece;

// Full but for (0, 0), where the dot completes row 0 alone, and (5, 0) and (7, 7), which keep
// column 0 and row 7 open. No five free cells stand in a column, so the tall bar fits nowhere
// until a rocket has cleared one.
const std::vector<std::string> kFullBoard = {
    "1111111.", "22222222", ".3333333", "44444444", "55555555", "00000000", "11111111", ".2222222",
};
const std::vector<Piece> kDotAndTallBar = {{0, 0, 1}, {13, 1, 2}};

class RocketTest : public SpecialsTest {
 protected:
  block::RocketFly* UpFlier() {
    for (eng::SceneObject* o : eng::AllObjects())
      if (auto* f = o->GetComponent<block::RocketFly>(); f && f->ZRocket == 0) return f;
    return nullptr;
  }
};

TEST_F(RocketTest, ChainClearsSeveralCrossesWithoutScoreAndTheCheckWaitsForTheLastFlier) {
  // Row 0 holds rocket 1; its column meets rocket 2 in row 6, whose row meets rocket 3.
  Play(rules::Mode::Classic, SpecialRecord(kFullBoard, {{0, 4, 4}, {6, 4, 4}, {6, 1, 4}}, kDotAndTallBar, 100));
  ASSERT_EQ(Dump()["rockets"].Size(), 3u);
  EXPECT_FLOAT_EQ(AlphaAt(0, 4), 200.0f / 255.0f);
  ASSERT_FALSE(BoolField(Dump()["tray"].At(1), "fits"));

  Place(0, 0, 0);
  const int scoreAfterLine = 100 + 1 + 72;
  EXPECT_EQ(Score(), scoreAfterLine);
  EXPECT_TRUE(block::Data::isHaveRocketFly);

  // Until the last flier lands the tray is not checked: the tall bar stays dimmed and the
  // game, which a check now would end, goes on.
  int most = 0;
  ASSERT_TRUE(RunUntil([&] {
    const int fliers = Fliers();
    most = std::max(most, fliers);
    if (fliers > 0) {
      EXPECT_FALSE(block::Data::isGameOver);
      EXPECT_FALSE(BoolField(Dump()["tray"].At(0), "fits"));
    }
    return most > 0 && fliers == 0;
  }));
  EXPECT_GE(most, 8);  // the second rocket went off while the first one's fliers flew
  EXPECT_EQ(SoundCount("RocketsFlight"), 3);
  EXPECT_EQ(Dump()["rockets"].Size(), 0u);
  EXPECT_FALSE(block::Data::isHaveRocketFly);
  EXPECT_EQ(Score(), scoreAfterLine);  // rockets score nothing

  // Row 0 by the line; column 4, row 6 and column 1 by the three rockets.
  const std::vector<std::string> expected = {
      "1.11.11.", "........", "..33.333", "4.44.444", "5.55.555", "0.00.000", "1.11.111", "........",
  };
  EXPECT_EQ(block_test::Picture(Board(), Dump()["colors"]), expected);

  // The deferred check ran at the landing: the tall bar fits the cleared column.
  EXPECT_TRUE(BoolField(Dump()["tray"].At(0), "fits"));
  game->Advance(3.0);
  EXPECT_FALSE(block::Data::isGameOver);
  EXPECT_EQ(SoundCount("over"), 0);
}

class LongFrameTest : public RocketTest, public ::testing::WithParamInterface<double> {};

TEST_P(LongFrameTest, FlierClearsEveryCellItHasPassed) {
  Play(rules::Mode::Classic, SpecialRecord(kFullBoard, {{0, 3, 4}}, kDotAndTallBar, 100));
  Place(0, 0, 0);
  ASSERT_TRUE(RunUntil([&] { return Fliers() == 4; }));

  // One frame of the given length, however the flier's easing carries it.
  game->Backend().WaitFor(GetParam());
  game->Frame();

  block::RocketFly* up = UpFlier();
  const int reached = up ? up->PCurrent : block::Data::MATRIX_N;  // landed: the whole column
  ASSERT_GE(reached, 1);
  for (int i = 1; i < block::Data::MATRIX_N; ++i) {
    if (i <= reached) EXPECT_EQ(StatusAt(i, 3), 0) << "row " << i << " passed at row " << reached;
    else EXPECT_NE(StatusAt(i, 3), 0) << "row " << i << " not reached yet (row " << reached << ")";
  }
  // Nothing beside the rocket's column and row is touched.
  for (int i = 1; i < block::Data::MATRIX_N; ++i) EXPECT_NE(StatusAt(i, 2), 0) << "column 2, row " << i;
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, LongFrameTest, ::testing::Values(1.0 / 60, 0.2, 0.45, 0.8, 3.0));

}  // namespace
}  // namespace specials_test
