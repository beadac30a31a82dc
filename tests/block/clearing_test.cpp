// Placing pieces that complete lines: points (piece cells plus the clear's points), voices,
// the line highlight and the clear sharing one completeness rule, and the clearing wave.
#include "block/block_automation.h"
#include "block/block_fixture.h"
#include "block/cells.h"
#include "block/data.h"
#include "block/manager.h"
#include "effects/pool_crack.h"
#include "effects/pools.h"
#include "platform/scene.h"

using block_test::BlockGameTest;
using block_test::Picture;
using block_test::Record;

namespace {

// Template ids of the shipped pieces used here (child 0 is the anchor).
constexpr int kDot = 0;
constexpr int kBar3Up = 4;   // anchor at the bottom
constexpr int kBar4Up = 6;   // anchor at the bottom
constexpr int kSquare3 = 8;  // anchor at the bottom left
constexpr int kBar5Up = 13;  // anchor at the bottom

int BurstsShown() {
  int n = 0;
  if (!effects::Pools::instance) return 0;
  for (eng::SceneObject* o : effects::Pools::instance->object().Children())
    if (o->name.size() == 1 && o->name[0] >= '0' && o->name[0] <= '5' && !o->IsDestroyed()) ++n;
  return n;
}

}  // namespace

class ClearingTest : public BlockGameTest {};

TEST_F(ClearingTest, ClearScoresPieceCellsPlusLinePointsAndPlaysTheVoice) {
  struct Case {
    const char* what;
    std::vector<std::string> board;  // 8 x 8, top row first
    int piece, row, col;
    int points;
    const char* voice;  // played twice (the clear and its label) when set
  };
  const Case cases[] = {
      {"one row",
       {"........", "........", "........", "........", "........", "........", "........", "1111111."},
       kDot,
       0,
       7,
       1 + 72,
       nullptr},
      {"a row and a column",
       {".......2", ".......2", ".......2", ".......2", ".......2", ".......2", ".......2", "1111111."},
       kDot,
       0,
       7,
       1 + 216,
       "sound_good"},
      {"three rows",
       {"........", "........", "........", "........", "........", "3333333.", "3333333.", "3333333."},
       kBar3Up,
       0,
       7,
       3 + 432,
       "sound_great"},
      {"four rows",
       {"........", "........", "........", "........", "4444444.", "4444444.", "4444444.", "4444444."},
       kBar4Up,
       0,
       7,
       4 + 864,
       "sound_amazing"},
      {"five rows",
       {"........", "........", "........", "5555555.", "5555555.", "5555555.", "5555555.", "5555555."},
       kBar5Up,
       0,
       7,
       5 + 1440,
       "sound_exilent"},
      {"three rows and three columns",
       {"000.....", "000.....", "000.....", "000.....", "000.....", "...00000", "...00000", "...00000"},
       kSquare3,
       0,
       0,
       9 + 1440,
       "sound_exilent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(rules::Mode::Classic, Record(c.board, {{c.piece, 1, 3}}, 100));
    ASSERT_EQ(Score(), 100);
    const size_t before = game->Backend().Sounds().size();
    Place(0, c.row, c.col);
    EXPECT_EQ(Score(), 100 + c.points);
    for (const char* voice : {"sound_good", "sound_great", "sound_amazing", "sound_exilent"}) {
      if (c.voice && std::string(voice) == c.voice) {
        const auto times = SoundTimes(voice);
        ASSERT_EQ(times.size(), 2u) << voice;
        EXPECT_EQ(times[0], times[1]);  // both in the frame of the drop
      } else if (std::string(voice) != "sound_good" || c.voice) {
        EXPECT_EQ(SoundCount(voice), 0) << voice;  // a single line may be praised by luck
      }
    }
    EXPECT_GT(game->Backend().Sounds().size(), before);
    // Every board here is made of the lines the piece completes: it is empty at once.
    for (const std::string& row : Picture(Board(), Dump()["colors"])) EXPECT_EQ(row, "........");
  }
}

TEST_F(ClearingTest, AnObstacleKeepsItsLineFromCompletingInHighlightAndClear) {
  // 10 x 10: the bottom row would be complete but for the obstacle at its left end; the
  // column at the right is complete once the dot lands on (0, 9).
  std::vector<std::string> board(10, ".........5");
  board[9] = "#00000000.";
  Start(rules::Mode::Easy, Record(board, {{kDot, 1, 2}}, 10));
  Hold(0, 0, 9);
  ASSERT_TRUE(effects::PoolCrack::instance);
  EXPECT_EQ(effects::PoolCrack::instance->currentObjects.size(), 10u) << "only the column is highlighted";
  Release();
  EXPECT_EQ(Score(), 10 + 1 + 72);  // one line: the column
  const auto rows = Picture(Board(), Dump()["colors"]);
  EXPECT_EQ(rows[9], "#00000000.") << "the row with the obstacle stays";
  EXPECT_EQ(rows[0], "..........");
}

TEST_F(ClearingTest, HighlightMarksExactlyTheLinesTheDropClears) {
  Start(rules::Mode::Classic,
        Record({".......2", ".......2", ".......2", ".......2", ".......2", ".......2", ".......2", "1111111."},
               {{kDot, 0, 3}, {kDot, 2, 4}}, 5));
  block::Cells* cells = block::Cells::instance;
  ASSERT_TRUE(cells);
  Hold(0, 0, 7);
  // A row and a column: the crossing cell carries two cracks.
  EXPECT_EQ(effects::PoolCrack::instance->currentObjects.size(), 16u);
  EXPECT_EQ(cells->CellAt(0, 0)->sprFront->image, "cell_empty") << "jewels under the highlight are hidden";
  // Moving on to a position that completes nothing takes the highlight back.
  std::string error;
  game->TouchMove(block::block_automation::PlanPlace(0, 4, 3, &error).moves.back());
  EXPECT_EQ(effects::PoolCrack::instance->currentObjects.size(), 0u);
  EXPECT_EQ(cells->CellAt(0, 0)->sprFront->image, "jewel_1");
  EXPECT_EQ(cells->CellAt(5, 7)->sprFront->image, "jewel_2");
  game->TouchMove(block::block_automation::PlanPlace(0, 0, 7, &error).moves.back());
  EXPECT_EQ(effects::PoolCrack::instance->currentObjects.size(), 16u);
  Release();
  for (const std::string& row : Picture(Board(), Dump()["colors"])) EXPECT_EQ(row, "........");
  EXPECT_EQ(Score(), 5 + 1 + 216);
}

TEST_F(ClearingTest, TheWaveBurstsEachCellAfterItsDistanceInThePiecesColour) {
  // The dot (colour 4) lands on the right end of the row: cell (0, 7 - d) bursts d x 0.1 s later.
  Start(rules::Mode::Classic,
        Record({"........", "........", "........", "........", "........", "........", "........", "0123450."},
               {{kDot, 1, 4}, {kDot, 2, 4}}));
  EXPECT_EQ(BurstsShown(), 0);
  Place(0, 0, 7);
  const double dropped = Now();
  // Sampled half-way between the bursts: the piece's own cell at once, then one cell more
  // every 0.1 s.
  std::vector<int> seen;
  game->Advance(0.05);
  for (int step = 0; step < 8; ++step) {
    seen.push_back(BurstsShown());
    game->Advance(0.1);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "since " << dropped;
  for (eng::SceneObject* o : effects::Pools::instance->object().Children()) {
    if (o->name.size() == 1 && !o->IsDestroyed()) {
      EXPECT_EQ(o->name, "4") << "bursts take the piece's colour";
    }
  }
  game->Advance(1.6);
  EXPECT_EQ(BurstsShown(), 0) << "each burst goes 1.5 s after it started";
}
