// What the block game and its screens do together at the end of a game: the panels that follow
// one another, and the back key on each (the block game's own tests record these calls only).
#include <string>
#include <vector>

#include "block/data.h"
#include "block_ui/whole_game_fixture.h"

using block_test::Record;

namespace {
constexpr int kSquare3 = 8;

std::vector<std::string> FullBoardWithHole(int rows, int cols) {
  std::vector<std::string> b(8, "11111111");
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) b[static_cast<size_t>(7 - i)][static_cast<size_t>(j)] = '.';
  return b;
}
}  // namespace

class MoveCheckTest : public block_test::WholeGameTest {};
class RestartTest : public block_test::WholeGameTest {};

// A timed game that runs out while the only position is marked: the replay's board starts
// without the marker.
TEST_F(MoveCheckTest, TheOnlyPositionMarkerEndsWithTheGame) {
  Start(rules::Mode::Timed, Record(FullBoardWithHole(3, 3), {{kSquare3, 0, 1}}, 50));
  game->Key("back");  // closes the mode's tip
  game->Advance(0.6);
  ASSERT_EQ(Dump()["unique"].Size(), 9u);
  game->Advance(121.0);  // time up, its caption, then the game-over sequence
  ASSERT_EQ(Dump()["flags"].Get("idPopup")->AsInt(), block::Data::POPUP_HIGH_SCORE);  // a new best first
  EXPECT_EQ(Dump()["unique"].Size(), 0u);
  game->Key("back");
  game->Advance(0.6);
  ASSERT_EQ(Dump()["flags"].Get("idPopup")->AsInt(), block::Data::POPUP_GAME_OVER);
  game->Key("back");  // replay
  game->Advance(2.5);
  eng::Json d = Dump();
  ASSERT_EQ(d["tray"].Size(), 3u);
  EXPECT_EQ(d["unique"].Size(), 0u) << "no marker on the fresh board";
}

TEST_F(RestartTest, TheBackKeyOnTheReviveOfferEndsTheGame) {
  std::vector<std::string> full(8, "11111111");
  full[7][0] = '.';
  Start(rules::Mode::Classic, Record(full, {{0, 0, 1}, {8, 1, 2}}, 30));
  calls.rewardedReady = true;
  Place(0, 0, 0);
  ASSERT_EQ(calls.saveMeShown, 1);
  game->Advance(0.5);
  ASSERT_EQ(Dump()["flags"].Get("idPopup")->AsInt(), block::Data::POPUP_SAVE_ME);
  game->Key("back");
  game->Advance(3.1);
  ASSERT_EQ(calls.gameOverShownAt.size(), 1u);
  EXPECT_EQ(Dump()["flags"].Get("idPopup")->AsInt(), block::Data::POPUP_GAME_OVER);
}
