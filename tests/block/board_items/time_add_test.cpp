// Timed mode's extra-time markers: counting down with the clock, expiring into an ordinary
// jewel, flying to the clock when a line clears them, and granting nothing when a rocket does.
#include <gtest/gtest.h>

#include "block/board_items/items_fixture.h"
#include "block/data.h"

namespace specials_test {
namespace {

class TimeAddTest : public SpecialsTest {
 protected:
  int MarkerCount() {
    const eng::Json list = Dump()["addTimes"];
    return list.Size() == 0 ? 0 : static_cast<int>(IntField(list.At(0), "count"));
  }
};

TEST_F(TimeAddTest, CountsDownOncePerClockSecondAndLeavesAnOpaqueJewel) {
  Play(rules::Mode::Timed,
       SpecialRecord({"........", "........", "........", "........", "........", "..3.....", "........", "1......."},
                     {{2, 2, 5, 3}}, {{0, 0, 1}}, 0, 0, 60.0f));
  ASSERT_EQ(MarkerCount(), 3);
  EXPECT_EQ(StatusAt(2, 2), 5);
  EXPECT_FLOAT_EQ(AlphaAt(2, 2), 200.0f / 255.0f);

  // 3, 2, 1 and then gone, one clock second apart.
  std::vector<double> changes;
  for (int expected : {2, 1, 0}) {
    ASSERT_TRUE(RunUntil([&] { return MarkerCount() == expected; }, 3.0)) << "waiting for " << expected;
    changes.push_back(Now());
  }
  EXPECT_NEAR(changes[1] - changes[0], 1.0, 0.02);
  EXPECT_NEAR(changes[2] - changes[1], 1.0, 0.02);
  EXPECT_EQ(Dump()["addTimes"].Size(), 0u);
  EXPECT_EQ(StatusAt(2, 2), 1);
  EXPECT_FLOAT_EQ(AlphaAt(2, 2), 1.0f);
  EXPECT_EQ(SoundCount("appear"), 1);
  EXPECT_TRUE(clockAdds.empty());
}

TEST_F(TimeAddTest, LineClearGrantsItsSecondsButARocketClearGrantsNothing) {
  // Row 0 holds marker A (6 s) and a rocket whose column holds marker B (8 s).
  Play(rules::Mode::Timed,
       SpecialRecord({"........", "........", "........", "..4.....", "........", "........", "........", ".1234512"},
                     {{0, 5, 5, 6}, {0, 2, 4}, {4, 2, 5, 8}}, {{0, 0, 1}, {0, 1, 2}}, 0, 0, 60.0f));
  ASSERT_EQ(Dump()["addTimes"].Size(), 2u);
  Place(0, 0, 0);
  eng::Json markers = Dump()["addTimes"];
  ASSERT_EQ(markers.Size(), 2u);
  EXPECT_TRUE(BoolField(markers.At(0), "isEat"));   // stops counting at once
  EXPECT_FALSE(BoolField(markers.At(1), "isEat"));  // not reached yet

  ASSERT_TRUE(RunUntil([&] { return Dump()["addTimes"].Size() == 0; }, 4.0));
  ASSERT_TRUE(RunUntil([&] { return Fliers() == 0; }, 2.0));
  EXPECT_EQ(clockAdds, std::vector<int>{6});  // A's seconds, B's never
  EXPECT_EQ(SoundCount("appear"), 2);
  EXPECT_EQ(StatusAt(4, 2), 0);
}

}  // namespace
}  // namespace specials_test
