// The mode table and the board's two conversions, and the game's own data: piece templates,
// hard-mode layouts and tutorial layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "block/data.h"
#include "block/game_data.h"
#include "block/hard_layouts.h"
#include "block/piece_templates.h"

namespace {

std::string ReadAsset(const std::string& rel) {
  std::ifstream in(std::string(TESSERA_ASSETS_DIR) + "/data/" + rel, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void UseMode(rules::Mode mode) {
  block::Data::idTypeGame = mode;
  block::Data::Init();
}

// Board cells covered by a template with child 0 on (i, j): [row, col] offsets as the piece
// computes them from its children (column, row as authored).
std::vector<std::pair<int, int>> Covered(const block::PieceShape& s, int i, int j) {
  std::vector<std::pair<int, int>> out;
  for (auto [c, r] : s.cells) out.emplace_back(i + r - s.cells[0].second, j + c - s.cells[0].first);
  return out;
}

}  // namespace

// Each mode's board geometry and keys, as Data::Init takes them from the mode table.
TEST(BlockGeometry, EachModeTakesItsBoardAndKeys) {
  struct Row {
    rules::Mode mode;
    int n;
    float distance, left, bot, scaleBot, scaleCell;
    const char *keyGame, *keyBest;
  };
  const Row rows[] = {
      {rules::Mode::Classic, 8, 0.84f, -2.94f, -2.15f, 0.4f, 1.0f, "MapData0808", "BEST0808"},
      {rules::Mode::Timed, 8, 0.84f, -2.94f, -2.15f, 0.4f, 1.0f, "MapData0808R", "BEST0808R"},
      {rules::Mode::Easy, 10, 0.67f, -3.01f, -2.23f, 0.5f, 0.796f, "MapData", "BEST"},
      {rules::Mode::Bomb, 8, 0.84f, -2.94f, -2.15f, 0.4f, 1.0f, "MapData0808B", "BEST0808B"},
      {rules::Mode::Hard, 10, 0.67f, -3.01f, -2.23f, 0.5f, 0.796f, "MapDataHard", "BEST"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(rules::Stored(r.mode));
    UseMode(r.mode);
    EXPECT_EQ(block::Data::MATRIX_N, r.n);
    EXPECT_FLOAT_EQ(block::Data::DISTANCE_BLOCK, r.distance);
    EXPECT_FLOAT_EQ(block::Data::B_LEFT, r.left);
    EXPECT_FLOAT_EQ(block::Data::B_BOT, r.bot);
    EXPECT_FLOAT_EQ(block::Data::SCALE_BOT, r.scaleBot);
    EXPECT_FLOAT_EQ(block::Data::scaleBlockTypeGame, r.scaleCell);
    EXPECT_EQ(block::Data::KEY_GAME_DATA, r.keyGame);
    EXPECT_EQ(block::Data::KEY_BEST_SCORE, r.keyBest);
  }
}

TEST(BlockGeometry, CellCentresRoundTripAndHalvesGoToEven) {
  UseMode(rules::Mode::Classic);
  eng::Vec3 p = block::Data::MatrixToPos(7, 7);
  EXPECT_NEAR(p.x, 2.94f, 1e-5);
  EXPECT_NEAR(p.y, 3.73f, 1e-5);
  UseMode(rules::Mode::Easy);
  p = block::Data::MatrixToPos(9, 9);
  EXPECT_NEAR(p.x, 3.02f, 1e-5);
  EXPECT_NEAR(p.y, 3.80f, 1e-5);
  for (rules::Mode mode : {rules::Mode::Classic, rules::Mode::Easy}) {
    UseMode(mode);
    for (int i = 0; i < block::Data::MATRIX_N; ++i)
      for (int j = 0; j < block::Data::MATRIX_N; ++j) {
        const block::BPoint b = block::Data::PosToMatrix(block::Data::MatrixToPos(i, j));
        EXPECT_EQ(b.x, i);
        EXPECT_EQ(b.y, j);
        EXPECT_EQ(b.status, 1);
      }
  }
  // Rows from exact halves (0.5 is exact in binary, so u is exact): 2.5 -> 2, 3.5 -> 4,
  // -0.5 -> 0; below the board the row is negative, not clamped.
  UseMode(rules::Mode::Classic);
  block::Data::DISTANCE_BLOCK = 1.0f;
  block::Data::B_BOT = 0.0f;
  block::Data::B_LEFT = 0.0f;
  EXPECT_EQ(block::Data::PosToMatrix({0, 2.5f, 0}).x, 2);
  EXPECT_EQ(block::Data::PosToMatrix({0, 3.5f, 0}).x, 4);
  EXPECT_EQ(block::Data::PosToMatrix({0, -0.5f, 0}).x, 0);
  EXPECT_EQ(block::Data::PosToMatrix({0, -1.5f, 0}).x, -2);
  UseMode(rules::Mode::Classic);
  EXPECT_LT(block::Data::PosToMatrix({0, -4.04f, 0}).x, 0);  // a piece resting in the tray
  // A position no finger reaches still names a cell, far off the board.
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(block::Data::PosToMatrix({1e30f, -1e30f, 0}).y, 1 << 20);
  EXPECT_EQ(block::Data::PosToMatrix({1e30f, -1e30f, 0}).x, -(1 << 20));
  EXPECT_EQ(block::Data::PosToMatrix({inf, std::nanf(""), 0}).y, 1 << 20);
  EXPECT_EQ(block::Data::PosToMatrix({inf, std::nanf(""), 0}).x, -(1 << 20));
}

// Obstacle rows and columns are checked as written, before they are narrowed to 32 bits.
TEST(BlockData, HardLayoutsOffTheBoardAreRefused) {
  const char* cases[] = {
      R"({"levels": [{"eblocks": [{"i": 4294967296, "j": 0}]}]})",
      R"({"levels": [{"eblocks": [{"i": 0, "j": -4294967295}]}]})",
      R"({"levels": [{"eblocks": [{"i": 10, "j": 0}]}]})",
  };
  for (const char* text : cases) {
    std::string error;
    EXPECT_FALSE(block::DificultyData::Parse(text, 10, &error)) << text;
    EXPECT_NE(error.find("off the board"), std::string::npos) << error;
  }
  EXPECT_TRUE(block::DificultyData::Parse(R"({"levels": [{"i": 1e300, "eblocks": [{"i": 9, "j": 9}]}]})", 10));
}

TEST(BlockData, PieceTemplatesCoverTheFamiliarShapes) {
  std::string error;
  auto shapes = block::piece_templates::Parse(ReadAsset("pieces.json"), &error);
  ASSERT_TRUE(shapes) << error;
  ASSERT_EQ(shapes->size(), 14u);  // 0..11 from the start, 12 from 3000 points, 13 from 5000
  std::vector<size_t> sizes;
  for (const auto& s : *shapes) sizes.push_back(s.cells.size());
  EXPECT_EQ(sizes.front(), 1u);                                  // the dot
  EXPECT_EQ(*std::max_element(sizes.begin(), sizes.end()), 9u);  // the 3 x 3 square

  // A 6 x 6 box, a repeated cell and a gap in the ids are all refused.
  EXPECT_FALSE(block::piece_templates::Parse(R"({"templates":[{"id":0,"cells":[[0,0],[5,0]]}]})", &error));
  EXPECT_FALSE(block::piece_templates::Parse(R"({"templates":[{"id":0,"cells":[[0,0],[0,0]]}]})", &error));
  EXPECT_FALSE(block::piece_templates::Parse(R"({"templates":[{"id":1,"cells":[[0,0]]}]})", &error));
}

TEST(BlockData, EveryHardLayoutLeavesRoomForEveryStartingPiece) {
  std::string error;
  auto layouts = block::DificultyData::Parse(ReadAsset("emptyblock.json"), 10, &error);
  ASSERT_TRUE(layouts) << error;
  ASSERT_GE(layouts->levels.size(), 34u);
  auto shapes = block::piece_templates::Parse(ReadAsset("pieces.json"), &error);
  ASSERT_TRUE(shapes);
  for (size_t level = 0; level < layouts->levels.size(); ++level) {
    bool blocked[10][10] = {};
    for (const auto& e : layouts->levels[level].eblocks) blocked[e.i][e.j] = true;
    for (int id = 0; id < 12; ++id) {
      bool fits = false;
      for (int i = 0; i < 10 && !fits; ++i)
        for (int j = 0; j < 10 && !fits; ++j) {
          fits = true;
          for (auto [r, c] : Covered((*shapes)[static_cast<size_t>(id)], i, j))
            if (r < 0 || r >= 10 || c < 0 || c >= 10 || blocked[r][c]) fits = false;
        }
      EXPECT_TRUE(fits) << "layout " << level << " leaves no room for template " << id;
    }
  }
  // Obstacles off a 10 x 10 board, or text that is not the format, are not trusted.
  EXPECT_FALSE(block::DificultyData::Parse(R"({"levels":[{"eblocks":[{"i":10,"j":0}]}]})", 10, &error));
  EXPECT_FALSE(block::DificultyData::Parse(R"({"levels":[{"eblocks":[{"i":-1,"j":0}]}]})", 10, &error));
  EXPECT_FALSE(block::DificultyData::Parse("{\"levels\": [", 10, &error));
}

TEST(BlockData, TutorialLayoutsHoldPiecesThatFitTheirAnchors) {
  std::string error;
  auto shapes = block::piece_templates::Parse(ReadAsset("pieces.json"), &error);
  ASSERT_TRUE(shapes);
  const std::pair<int, int> anchors[3] = {{5, 3}, {6, 5}, {5, 4}};
  int board[8][8] = {};
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    auto d = block::GameData::Parse(ReadAsset("Help/help_start_" + std::to_string(step) + ".json"), &error);
    ASSERT_TRUE(d) << error;
    ASSERT_EQ(d->Check(8, 14), "");
    ASSERT_EQ(d->blocks.size(), 1u);
    for (const auto& c : d->cells) board[c.i][c.j] = c.status;  // applied on top of the board
    if (step == 3) break;                                       // any legal position is taken in the last step
    const auto& [ai, aj] = anchors[step];
    for (auto [r, c] : Covered((*shapes)[static_cast<size_t>(d->blocks[0].id)], ai, aj)) {
      ASSERT_TRUE(r >= 0 && r < 8 && c >= 0 && c < 8) << r << "," << c;
      EXPECT_EQ(board[r][c], 0) << "covers a filled cell " << r << "," << c;
      board[r][c] = 1;
    }
    // Clear the lines the step completes, as the game does.
    bool fullRow[8] = {}, fullCol[8] = {};
    for (int k = 0; k < 8; ++k) {
      fullRow[k] = fullCol[k] = true;
      for (int m = 0; m < 8; ++m) {
        fullRow[k] = fullRow[k] && board[k][m] != 0;
        fullCol[k] = fullCol[k] && board[m][k] != 0;
      }
    }
    int lines = 0;
    for (int k = 0; k < 8; ++k) lines += fullRow[k] + fullCol[k];
    EXPECT_GE(lines, 1) << "a tutorial step should end in a clear";
    for (int k = 0; k < 8; ++k)
      for (int m = 0; m < 8; ++m)
        if (fullRow[k] || fullCol[m]) board[k][m] = 0;
  }
}
