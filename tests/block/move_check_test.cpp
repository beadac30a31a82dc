// After every move: dealing, the only-position marker, and the three ends of a blocked tray
// (revive offer, game over, three more pieces at score 0) with the game-over sequence.
#include <algorithm>
#include <cmath>
#include <set>

#include "block/block.h"
#include "block/block_fixture.h"
#include "block/data.h"
#include "block/manager.h"
#include "platform/prefs.h"
#include "platform/scene.h"

using block_test::BlockGameTest;
using block_test::Record;

namespace {
constexpr int kDot = 0;
constexpr int kSquare3 = 8;

std::vector<std::string> FullBoardWithHole(int rows, int cols) {
  std::vector<std::string> b(8, "11111111");
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) b[static_cast<size_t>(7 - i)][static_cast<size_t>(j)] = '.';
  return b;
}

std::vector<int> Slots(eng::Json tray) {
  std::vector<int> out;
  for (size_t k = 0; k < tray.Size(); ++k) out.push_back(static_cast<int>(tray.At(k).Get("slot")->AsInt()));
  return out;
}
}  // namespace

class MoveCheckTest : public BlockGameTest {};

TEST_F(MoveCheckTest, TheOnlyPositionIsMarkedOnlyForOnePieceInOnePlace) {
  struct Case {
    const char* what;
    int holeRows, holeCols;
    std::vector<block_test::Piece> tray;
    size_t marked;
  };
  const Case cases[] = {
      {"one piece fits in one place", 3, 3, {{kSquare3, 0, 1}}, 9},
      {"one piece fits in two places", 3, 4, {{kSquare3, 0, 1}}, 0},
      {"two pieces fit", 3, 3, {{kSquare3, 0, 1}, {kDot, 1, 2}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(rules::Mode::Classic, Record(FullBoardWithHole(c.holeRows, c.holeCols), c.tray, 50));
    eng::Json d = Dump();
    EXPECT_EQ(d["unique"].Size(), c.marked);
    if (c.marked == 9) {
      std::set<std::pair<int64_t, int64_t>> cells;
      for (size_t k = 0; k < 9; ++k) cells.insert({d["unique"].At(k).At(0).AsInt(), d["unique"].At(k).At(1).AsInt()});
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_TRUE(cells.count({i, j})) << i << "," << j;
    }
    for (size_t k = 0; k < d["tray"].Size(); ++k) EXPECT_TRUE(d["tray"].At(k).Get("fits")->AsBool());
    EXPECT_FALSE(d["flags"].Get("isGameOver")->AsBool());
  }
}

TEST_F(MoveCheckTest, PiecesAreDealtOnlyWhenTheTrayIsEmptyAndByScore) {
  Start(rules::Mode::Classic,
        Record(std::vector<std::string>(8, "........"), {{kDot, 0, 0}, {kDot, 1, 1}, {kDot, 2, 2}}, 10));
  Place(0, 0, 0);
  EXPECT_EQ(Slots(Dump()["tray"]), (std::vector<int>{1, 2}));
  Place(0, 7, 7);
  EXPECT_EQ(Slots(Dump()["tray"]), (std::vector<int>{2}));
  Place(0, 3, 3);
  EXPECT_EQ(Slots(Dump()["tray"]), (std::vector<int>{0, 1, 2}));
  // The new pieces wait 7 units to the right of their slots and slide in within 0.5 s.
  block::Manager* m = block::Manager::instance;
  EXPECT_NEAR(m->TrayBlocks()[0]->object().Position().x, -2.2f + 7.0f, 0.6f);
  game->Advance(0.55);
  for (block::Block* b : m->TrayBlocks())
    EXPECT_NEAR(b->object().Position().x, block::Data::POS_BLOCK_BOT[static_cast<size_t>(b->idPosInBot)], 1e-3);

  // The tray on screen is the one the rules' game dealt (which templates a score allows is
  // the rules' own test).
  ASSERT_TRUE(m->rulesGame);
  for (block::Block* b : m->TrayBlocks()) {
    EXPECT_EQ(b->id, m->rulesGame->TraySlot(b->idPosInBot).piece);
    EXPECT_EQ(b->idSprite, m->rulesGame->TraySlot(b->idPosInBot).colour);
  }
}

TEST_F(MoveCheckTest, BlockedTrayWithPointsRunsTheGameOverSequence) {
  // Only the dot fits; once it is down nothing in the tray fits any more.
  // Holes at (0, 0), (4, 3), (3, 4) and (4, 4): the dot on (4, 4) completes no line.
  auto board = FullBoardWithHole(1, 1);
  board[7 - 4][4] = board[7 - 4][3] = board[7 - 3][4] = '.';
  Start(rules::Mode::Classic, Record(board, {{kDot, 0, 2}, {kSquare3, 1, 3}}, 40));
  ASSERT_EQ(Dump()["flags"].Get("isGameOver")->AsBool(), false);
  const size_t overBefore = SoundTimes("over").size();
  Place(0, 4, 4);
  const double end = Now();
  eng::Json d = Dump();
  EXPECT_TRUE(d["flags"].Get("isGameOver")->AsBool());
  EXPECT_TRUE(d["flags"].Get("isPauseGame")->AsBool());
  EXPECT_EQ(SoundTimes("over").size(), overBefore + 1);
  EXPECT_EQ(SoundCount("Up"), 1);
  EXPECT_TRUE(d["saved"].IsNull()) << "a game that ended is not resumed";
  EXPECT_EQ(eng::prefs::Typed().GetInt(block::Data::KEY_BEST_SCORE, 0), 41);
  eng::SceneObject* caption = eng::Find("SpriteEnd");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->sprite()->image, "caption_no_moves");

  // 2.5 s of caption, then the board and tray leave in 0.5 s, then the panel.
  game->Advance(2.4);
  EXPECT_TRUE(calls.gameOverShownAt.empty());
  EXPECT_NEAR(eng::Find("Board")->Position().y, 1.1f, 1e-3);
  game->Advance(0.35);
  EXPECT_GT(std::abs(eng::Find("Board")->Position().y - 1.1f), 0.05f) << "the exit move has begun";
  EXPECT_TRUE(calls.gameOverShownAt.empty());
  game->Advance(0.4);
  ASSERT_EQ(calls.gameOverShownAt.size(), 1u);
  EXPECT_NEAR(calls.gameOverShownAt[0] - end, 3.0, 0.05);
  EXPECT_TRUE(calls.gameOverIsHigh[0]);
  d = Dump();
  EXPECT_EQ(d["flags"].Get("idPopup")->AsInt(), block::Data::POPUP_GAME_OVER);
  EXPECT_EQ(d["tray"].Size(), 0u);
  EXPECT_EQ(calls.saveMeShown, 0);
}

TEST_F(MoveCheckTest, BlockedTrayWithARewardedAdOffersTheReviveAfterStoringTheBest) {
  Start(rules::Mode::Classic, Record(FullBoardWithHole(1, 1), {{kDot, 0, 2}, {kSquare3, 1, 3}}, 40));
  calls.rewardedReady = true;
  block::Manager::instance->SaveGameData();
  ASSERT_TRUE(HasStored(block::Data::KEY_GAME_DATA));
  Place(0, 0, 0);  // completes row 0 and column 0 ... and the square still has no room
  eng::Json d = Dump();
  EXPECT_EQ(calls.saveMeShown, 1);
  EXPECT_TRUE(d["flags"].Get("isGameOver")->AsBool());
  EXPECT_FALSE(HasStored(block::Data::KEY_GAME_DATA));
  EXPECT_EQ(eng::prefs::Typed().GetInt(block::Data::KEY_BEST_SCORE, 0), Score());
  // Going to the background during the offer saves nothing.
  game->Background();
  game->Foreground();
  EXPECT_FALSE(HasStored(block::Data::KEY_GAME_DATA));
  game->Advance(4);
  EXPECT_TRUE(calls.gameOverShownAt.empty()) << "the offer waits for the player";
}

TEST_F(MoveCheckTest, BlockedTrayAtScoreZeroDealsThreeMorePieces) {
  Start(rules::Mode::Classic, Record(FullBoardWithHole(2, 2), {{kSquare3, 1, 3}}, 0));
  eng::Json d = Dump();
  EXPECT_FALSE(d["flags"].Get("isGameOver")->AsBool());
  EXPECT_EQ(Slots(d["tray"]), (std::vector<int>{1, 0, 1, 2}));
  EXPECT_FALSE(d["tray"].At(0).Get("fits")->AsBool()) << "the square is dimmed";
  game->Advance(4);
  EXPECT_TRUE(calls.gameOverShownAt.empty());
}
