// The mode table: every mode the code can name has its row, the stored values never move (saved
// games and scripts hold them), a value that is no mode is refused, and every picture a row
// names is among the game's art, so a new row with forgotten art fails here, not on screen.
#include "rules/mode_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

using rules::Mode;

// Every enumerator, by a switch with no default: a new enumerator without a case here is a
// compiler warning (an error in CI), and then this test asks for its row.
bool Named(Mode m) {
  switch (m) {
    case Mode::Classic:
    case Mode::Timed:
    case Mode::Easy:
    case Mode::Bomb:
    case Mode::Hard: return true;
  }
  return false;
}

TEST(ModeTable, EveryModeHasItsRowAndItsValueFindsIt) {
  for (Mode m : {Mode::Classic, Mode::Timed, Mode::Easy, Mode::Bomb, Mode::Hard}) {
    ASSERT_TRUE(Named(m));
    const rules::ModeRow* row = rules::FindMode(rules::Stored(m));
    ASSERT_NE(row, nullptr) << rules::Stored(m);
    EXPECT_EQ(row->mode, m);
    EXPECT_EQ(&rules::Row(m), row);
    EXPECT_EQ(&rules::AllModes()[rules::IndexOf(m)], row);
  }
  EXPECT_TRUE(rules::kModesComplete);
}

TEST(ModeTable, StoredValuesStayAndOthersAreNoMode) {
  // Saved games, the command line and scripts hold these numbers.
  EXPECT_EQ(rules::Stored(Mode::Classic), 8);
  EXPECT_EQ(rules::Stored(Mode::Timed), 9);
  EXPECT_EQ(rules::Stored(Mode::Easy), 10);
  EXPECT_EQ(rules::Stored(Mode::Bomb), 11);
  EXPECT_EQ(rules::Stored(Mode::Hard), 15);
  for (int v : {-1, 0, 7, 12, 13, 14, 16, 1000}) EXPECT_EQ(rules::FindMode(v), nullptr) << v;
}

TEST(ModeTable, EveryPictureARowNamesIsInTheArt) {
  const std::filesystem::path art = std::filesystem::path(TESSERA_ASSETS_DIR) / "art";
  for (const rules::ModeRow& r : rules::AllModes()) {
    std::set<std::string_view> pictures = {r.title.picture, r.boardTitle.picture, r.tile.picture};
    if (!r.tip.key.empty()) pictures.insert(r.tip.icon);
    for (std::string_view p : pictures)
      EXPECT_TRUE(std::filesystem::exists(art / (std::string(p) + ".svg"))) << r.name << ": " << p;
  }
}

// The checks the table must pass at compile time, each shown to catch its fault.
TEST(ModeTable, TheCompileTimeCheckRefusesEachKindOfFault) {
  const rules::ModeRow good = rules::Row(Mode::Bomb);
  ASSERT_TRUE(rules::mode_rows::RowComplete(good));

  rules::ModeRow noEvent = good;
  noEvent.analyticsEvent = "";
  rules::ModeRow noBoard = good;
  noBoard.board.size = 0;
  rules::ModeRow halfTip = good;
  halfTip.tip.title = "";
  rules::ModeRow noCaption = good;
  noCaption.rules.ruleEndCaption = 0;
  rules::ModeRow noTitleWidth = good;
  noTitleWidth.title.width = 0;
  for (const rules::ModeRow* bad : {&noEvent, &noBoard, &halfTip, &noCaption, &noTitleWidth})
    EXPECT_FALSE(rules::mode_rows::RowComplete(*bad));

  // Two rows with one save key, or the same tile place, or out of value order.
  rules::ModeRow pair[2] = {rules::Row(Mode::Classic), rules::Row(Mode::Timed)};
  ASSERT_TRUE(rules::mode_rows::AllComplete(pair));
  pair[1].saveKey = pair[0].saveKey;
  EXPECT_FALSE(rules::mode_rows::AllComplete(pair));
  pair[1] = rules::Row(Mode::Timed);
  pair[1].tile.x = pair[0].tile.x;
  pair[1].tile.y = pair[0].tile.y;
  EXPECT_FALSE(rules::mode_rows::AllComplete(pair));
  pair[1] = rules::Row(Mode::Timed);
  std::swap(pair[0], pair[1]);
  EXPECT_FALSE(rules::mode_rows::AllComplete(pair));
}

}  // namespace
