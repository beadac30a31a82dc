// Specials meeting fixed obstacles: the fliers pass over them and clear what lies beyond, and a
// rocket draw that lands on one ends that placement's rockets.
#include <gtest/gtest.h>

#include <utility>

#include "block/board_items/cells_board_items.h"
#include "block/board_items/items_fixture.h"
#include "block/cells.h"
#include "block/data.h"
#include "block/game_random.h"
#include "platform/random.h"

namespace specials_test {
namespace {

using block_test::Piece;

const std::vector<Piece> kDot = {{0, 0, 1}};

class ObstacleSpecialsTest : public SpecialsTest {};

TEST_F(ObstacleSpecialsTest, FliersPassOverObstaclesAndClearTheCellsBeyond) {
  // Row 2 and column 1 are full, each with an obstacle; the rocket sits where they cross.
  const std::vector<std::string> board = {
      ".1......", ".#......", ".1......", ".1......", ".1......", "11111#11", ".1......", "........",
  };
  Play(rules::Mode::Classic, SpecialRecord(board, {{2, 1, 4}}, kDot));
  ASSERT_EQ(StatusAt(2, 5), 100);
  ASSERT_EQ(StatusAt(6, 1), 100);

  block::Cells::instance->EatCells(2, 1);  // the rocket's cell is cleared: it launches at once
  ASSERT_TRUE(RunUntil([&] { return Fliers() == 0 && !block::Data::isHaveRocketFly; }, 3.0));

  const std::vector<std::string> expected = {
      "........", ".#......", "........", "........", "........", ".....#..", "........", "........",
  };
  EXPECT_EQ(block_test::Picture(Board(), Dump()["colors"]), expected);
}

// The first two cells a special's cell draw looks at when the game's stream starts from
// `seed`: a row, then a column.
std::pair<std::pair<int, int>, std::pair<int, int>> FirstTwoDraws(uint64_t seed) {
  rules::Stream s(seed);
  const int i0 = s.Range(0, 8), j0 = s.Range(0, 8);
  const int i1 = s.Range(0, 8), j1 = s.Range(0, 8);
  return {{i0, j0}, {i1, j1}};
}

struct DrawCase {
  const char* name;
  int obstacleAtDraw;  // 0: the first draw lands on the obstacle, 1: the second one does
  int rockets;         // rockets the call of up to four places
};

class ObstacleDrawTest : public SpecialsTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(ObstacleDrawTest, AnObstacleDrawEndsThePlacementsRockets) {
  // A seed whose first two draws are two different cells, neither the free corner (0, 0).
  uint64_t seed = 1;
  auto draws = FirstTwoDraws(seed);
  while (draws.first == draws.second || draws.first == std::pair(0, 0) || draws.second == std::pair(0, 0))
    draws = FirstTwoDraws(++seed);
  const auto obstacle = GetParam().obstacleAtDraw == 0 ? draws.first : draws.second;

  // Every cell holds a jewel except the corner (where the dot fits) and one obstacle.
  std::vector<std::string> board(8, "11111111");
  board[7][0] = '.';
  board[7 - static_cast<size_t>(obstacle.first)][static_cast<size_t>(obstacle.second)] = '#';
  Play(rules::Mode::Classic, SpecialRecord(board, {}, kDot));
  ASSERT_EQ(StatusAt(obstacle.first, obstacle.second), 100);

  block::game_random::Seed(seed);
  block::CellsBoardItems::SetActiveRocket(4);

  const eng::Json rockets = Dump()["rockets"];
  ASSERT_EQ(rockets.Size(), static_cast<size_t>(GetParam().rockets));
  if (GetParam().rockets == 1) {
    EXPECT_EQ(IntField(rockets.At(0), "i"), draws.first.first);
    EXPECT_EQ(IntField(rockets.At(0), "j"), draws.first.second);
  }
  EXPECT_EQ(StatusAt(obstacle.first, obstacle.second), 100);
}

INSTANTIATE_TEST_SUITE_P(Draws, ObstacleDrawTest,
                         ::testing::Values(DrawCase{"FirstDrawOnTheObstacle", 0, 0},
                                           DrawCase{"SecondDrawOnTheObstacle", 1, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace specials_test
