// Specials in the saved game: bombs with their counts and the step counter (bomb mode),
// extra-time markers with their seconds (timed mode) and rockets (every mode) come back as
// they were left.
#include <gtest/gtest.h>

#include "block/board_items/cells_board_items.h"
#include "block/board_items/items_fixture.h"
#include "block/data.h"
#include "block/game_data.h"
#include "block/hooks.h"
#include "block/manager.h"

namespace specials_test {
namespace {

// The last string is row 0, so the 2 lies at (3, 3), the 3 at (1, 2) and the 5 at (0, 7). No line
// is close to full, which leaves room for placements that clear nothing.
const std::vector<std::string> kBoard = {
    "........", "........", "......1.", "........", "...2....", "........", "..3.....", "4......5",
};

class SavedSpecialsTest : public SpecialsTest {
 protected:
  // Leaves the game (it is saved on the way out) and launches again in the same mode.
  block::GameData LeaveAndComeBack(rules::Mode mode) {
    game->Background();
    // Read before the relaunch, so the returned record is what leaving wrote; the restored state
    // is checked separately through the dump.
    std::optional<block::GameData> d = block::GameData::Parse(Stored(block::Data::KEY_GAME_DATA));
    EXPECT_TRUE(d.has_value());
    Restart(mode);
    if (block::Data::IdPopup() == block::Data::POPUP_TIP) block::Hooks().tipSetActive(false);
    game->Advance(0.5);
    // After a failed parse the caller gets a default record, so its comparisons fail without
    // reading an empty optional.
    return d.value_or(block::GameData{});
  }
  static std::vector<block::GameData::CellData> Specials(const block::GameData& d) {
    std::vector<block::GameData::CellData> out;
    // Ordinary jewels (1) and obstacles (100) fall outside this range; the stored order is kept.
    for (const auto& c : d.cells)
      if (c.status >= 3 && c.status <= 5) out.push_back(c);
    return out;
  }
};

TEST_F(SavedSpecialsTest, BombsAndStepCounterComeBackAndTheNextBombIsOnTime) {
  Play(rules::Mode::Bomb,
       SpecialRecord(kBoard, {{3, 3, 3, 4}, {5, 6, 3, 7}}, {{0, 0, 1}, {0, 1, 2}, {0, 2, 3}}, 20, 3));
  const block::GameData stored = LeaveAndComeBack(rules::Mode::Bomb);
  EXPECT_EQ(stored.countStep, 3);
  // Each entry is row, column, colour, status, bomb count and marker seconds. The colour comes
  // from the drawing: 2 at (3, 3), 1 at (5, 6).
  const std::vector<block::GameData::CellData> want = {{3, 3, 2, 3, 4, 0}, {5, 6, 1, 3, 7, 0}};
  EXPECT_EQ(Specials(stored), want);

  eng::Json bombs = Dump()["bombs"];
  ASSERT_EQ(bombs.Size(), 2u);
  EXPECT_EQ(IntField(bombs.At(0), "count"), 4);
  EXPECT_EQ(IntField(bombs.At(1), "count"), 7);
  EXPECT_EQ(StatusAt(3, 3), 3);
  EXPECT_EQ(block::Manager::instance->countStep, 3);

  // Three more placements without a clear make six since the last bomb.
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(PlaceWithoutClear(0));
    game->Advance(0.6);
  }
  bombs = Dump()["bombs"];
  ASSERT_EQ(bombs.Size(), 3u);
  // The restored bombs step on all three placements, 4 - 3 = 1 and 7 - 3 = 4, so neither runs out.
  // The new one is armed and stepped by the third placement, hence one below its start.
  EXPECT_EQ(IntField(bombs.At(0), "count"), 1);
  EXPECT_EQ(IntField(bombs.At(1), "count"), 4);
  EXPECT_EQ(IntField(bombs.At(2), "count"), block::BOMB_COUNT_START - 1);
}

TEST_F(SavedSpecialsTest, MarkersComeBackWithTheirSeconds) {
  Play(rules::Mode::Timed, SpecialRecord(kBoard, {{1, 2, 5, 6}, {0, 7, 5, 9}}, {{0, 0, 1}}, 0, 0, 57.0f));
  const block::GameData stored = LeaveAndComeBack(rules::Mode::Timed);
  // Saved cells run from row 0 up, so (0, 7) precedes (1, 2) although the specials were given in
  // the opposite order.
  const std::vector<block::GameData::CellData> want = {{0, 7, 5, 5, 0, 9}, {1, 2, 3, 5, 0, 6}};
  EXPECT_EQ(Specials(stored), want);
  const eng::Json markers = Dump()["addTimes"];
  ASSERT_EQ(markers.Size(), 2u);
  EXPECT_EQ(IntField(markers.At(0), "count"), 9);
  EXPECT_EQ(IntField(markers.At(1), "count"), 6);
  // An ordinary jewel is opaque (1.0), so this alpha shows the cell was drawn as a marker again.
  EXPECT_FLOAT_EQ(AlphaAt(1, 2), 200.0f / 255.0f);
}

TEST_F(SavedSpecialsTest, RocketComesBackAsARocketCell) {
  Play(rules::Mode::Classic, SpecialRecord(kBoard, {{3, 3, 4}}, {{0, 0, 1}}));
  const block::GameData stored = LeaveAndComeBack(rules::Mode::Classic);
  // Both number fields stay 0 for a rocket; its status 4 is all that sets it apart from a jewel.
  const std::vector<block::GameData::CellData> want = {{3, 3, 2, 4, 0, 0}};
  EXPECT_EQ(Specials(stored), want);
  const eng::Json rockets = Dump()["rockets"];
  ASSERT_EQ(rockets.Size(), 1u);
  EXPECT_EQ(IntField(rockets.At(0), "i"), 3);
  EXPECT_EQ(IntField(rockets.At(0), "j"), 3);
}

}  // namespace
}  // namespace specials_test
