/*
 * Runs the Sudoku scene headlessly on a temporary data folder and plays it through taps at world
 * positions. SetUp installs the puzzle source, Start builds the engine and opens the scene, and
 * Stop tears the engine down, while the folder lasts until TearDown; a save therefore survives
 * Stop followed by Start. The board helpers read the live game through GM, so they need a started
 * scene. Input helpers run frames after the tap, letting the game react before the test looks.
 */
#include "sudoku_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/boot.h"
#include "framework/popup_manager.h"
#include "framework/screen_manager.h"
#include "platform/analytics.h"
#include "platform/scenes.h"
#include "puzzle_fixtures.h"
#include "sdk/demo_reset.h"
#include "sudoku/board/number_button.h"
#include "sudoku/board/puzzle_board_cell.h"
#include "sudoku/scene/sudoku_mode.h"

namespace sudoku_test {
using namespace quorvel::Sudoku;

SudokuConfig TestConfig(int startingHints) {
  const PuzzleSource source = [](const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    if (folder == "easy") {
      // Leaves row 0, columns 6 to 8 open: three cells.
      files.emplace_back("0000.txt", NineByNine());
      // Leaves row 4, columns 2 to 6 open: five cells.
      files.emplace_back("0001.txt", PuzzleText(
                                         3, 3, [](int r, int c) { return !(r == 4 && c >= 2 && c < 7); }, 21));
    } else if (folder == "medium") {
      // Leaves row 8, columns 0 to 3 open, as the mask is false only there.
      files.emplace_back("0000.txt", PuzzleText(
                                         3, 3, [](int r, int c) { return r != 8 || c > 3; }, 31));
    } else if (folder == "mini") {
      // Boxes of 2 x 3 make a 6 x 6 board, with row 5, columns 0 to 3 open.
      files.emplace_back("0000.txt", PuzzleText(
                                         2, 3, [](int r, int c) { return !(r == 5 && c < 4); }, 41));
    }
    return files;
  };
  const std::string doc = R"({
    "groups": [{"id": "easy", "displayName": "Easy", "folder": "easy"},
               {"id": "medium", "displayName": "Medium", "folder": "medium"},
               {"id": "mini", "displayName": "Mini 6x6", "folder": "mini"}],
    "hintsPerCompletedPuzzle": 1, "numLevelsBetweenAds": 3, "notEnoughPopupId": "not_enough_hints",
    "currencies": [{"id": "hints", "startingAmount": )" +
                          std::to_string(startingHints) + R"(, "showNotEnoughPopup": true,
                    "popupTitleText": "Out of hints", "popupMessageText": "Watch a video", "rewardButtonText": "WATCH VIDEO",
                    "rewardAmount": 1}]})";
  SudokuConfig cfg = ReadSudokuConfig(*eng::Json::Parse(doc), source);
  cfg.texts = LoadSudokuConfig().texts;  // the shipped words: buttons are tapped by what they say
  return cfg;
}

void SudokuModeTest::SetUp() {
  eng::log::SetQuiet(getenv("SUDOKU_TEST_LOG") == nullptr);
  tmp_.emplace("tessera-sudoku");
  dir_ = tmp_->str();
  // Reads startingHints when the source is called, not here, so a test may still change it before
  // Start. The lambda holds this fixture's pointer, which is why TearDown clears the source.
  SetConfigSource([this] { return TestConfig(startingHints); });
}

// The order matters: Stop saves into the data folder, so the folder's owner is released last. Stop
// is harmless here when the test has already called it, as resetting an empty pointer does
// nothing.
void SudokuModeTest::TearDown() {
  Stop();
  SetConfigSource(nullptr);
  tmp_.reset();
}

void SudokuModeTest::Start(bool throughMenu) {
  eng::headless::Options o;
  o.dataDir = dir_;
  o.width = windowWidth;
  o.height = windowHeight;
  sdk::demo::ResetAll();
  game = std::make_unique<eng::headless::HeadlessGame>(o);
  // In place before Boot, so that messages from booting and loading are captured too.
  logs = std::make_unique<eng::log::Capture>();
  app::Boot();
  if (throughMenu) {
    game->LoadScene("Startup");
    // Gives up after 600 frames without failing; the Sudoku scene is then loaded from wherever the
    // start-up got to.
    for (int i = 0; i < 600 && eng::scenes::ActiveName() != "Menu"; ++i) game->Frame();
  }
  game->LoadScene("Sudoku");
  Frames(40);  // past the game screen's swipe in
}

// Drops the log capture before the game, so a test must check its logs before calling this, and
// messages from the shutdown are not in them.
void SudokuModeTest::Stop() {
  logs.reset();
  game.reset();
}

GameManager& SudokuModeTest::GM() {
  EXPECT_TRUE(GameManager::Exists());
  return *GameManager::Instance();
}

PuzzleBoard& SudokuModeTest::Board() { return *GM().puzzleBoard.get(); }

PuzzleData& SudokuModeTest::Puzzle() {
  PuzzleData* p = GM().ActivePuzzleData();
  EXPECT_NE(p, nullptr) << "no puzzle in progress";
  // EXPECT_NE records the failure but does not return, so a reference is still owed to the caller;
  // the board's own puzzle serves for it.
  return p ? *p : *Board().activePuzzleData;
}

void SudokuModeTest::TapCell(int row, int col) {
  // Indices count from 0 and are checked by at(), so the {-1, -1} of a board without open cells
  // throws instead of tapping somewhere else.
  game->TapWorld(Board().activeCells.at(row).at(col)->object().Position());
  Frames(1);
}

void SudokuModeTest::TapNumber(int n) {
  // Numbers count from 1 and buttons from 0: number 9 is the button at index 8.
  game->TapWorld(Board().numberButtons.at(n - 1)->object().Position());
  Frames(1);
}

bool SudokuModeTest::Click(const std::string& name) {
  const bool ok = game->Click(name);
  Frames(2);
  return ok;
}

void SudokuModeTest::Frames(int n) {
  for (int i = 0; i < n; ++i) game->Frame();
}

std::pair<int, int> SudokuModeTest::FirstOpenCell() {
  PuzzleData& p = Puzzle();
  for (int r = 0; r < p.boardSize; ++r)
    for (int c = 0; c < p.boardSize; ++c)
      if (p.GetCellType(r, c) == CellType::Blank) return {r, c};
  // No Blank cell is left; callers that tap need to have one.
  return {-1, -1};
}

int SudokuModeTest::WrongNumber(int row, int col) {
  // The next number up, wrapping at the board size: on a 9 x 9 board 4 gives 5 and 9 gives 1, so
  // it stays in range and differs from the solution.
  return Puzzle().GetCorrectNumber(row, col) % Puzzle().boardSize + 1;
}

void SudokuModeTest::SolveAllButOne() {
  std::vector<std::pair<int, int>> open;
  PuzzleData& p = Puzzle();
  // Incorrect cells count as open here, unlike in FirstOpenCell, so earlier wrong entries are put
  // right too. The list is complete before the first tap, because filling cells changes their
  // types.
  for (int r = 0; r < p.boardSize; ++r)
    for (int c = 0; c < p.boardSize; ++c)
      if (p.GetCellType(r, c) == CellType::Blank || p.GetCellType(r, c) == CellType::Incorrect) open.emplace_back(r, c);
  // Written as i + 1 < size because size() - 1 would wrap round on an empty list. With three open
  // cells it fills the first two.
  for (size_t i = 0; i + 1 < open.size(); ++i) {
    TapCell(open[i].first, open[i].second);
    TapNumber(p.GetCorrectNumber(open[i].first, open[i].second));
  }
}

std::string SudokuModeTest::CurrentScreen() {
  return quorvel::ScreenManager::Exists() ? quorvel::ScreenManager::Instance()->CurrentScreenId() : "";
}

std::vector<std::string> SudokuModeTest::OpenPopups() {
  std::vector<std::string> out;
  if (!quorvel::PopupManager::Exists()) return out;
  quorvel::PopupManager* pm = quorvel::PopupManager::Instance();
  for (const quorvel::Popup* p : pm->ActivePopups()) out.push_back(pm->IdOf(p));
  return out;
}

std::vector<std::string> SudokuModeTest::TakeEvents() {
  std::vector<std::string> out;
  for (const auto& e : eng::analytics::TakeRecent()) out.push_back(e.name);
  return out;
}

std::string SudokuModeTest::SavePath() const { return dir_ + "/save.json"; }

std::string SudokuModeTest::ReadSaveFile() const {
  // Binary mode keeps the bytes as they are, for exact comparisons; a file that cannot be opened
  // reads as an empty string.
  std::ifstream in(SavePath(), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Meant for the time between Stop and Start, since a running game saves on leaving and would
// replace the text. The temporary stream closes at the end of the statement, so the next Start
// finds the whole file.
void SudokuModeTest::WriteSaveFile(const std::string& text) const {
  std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << text;
}

eng::Json SudokuModeTest::Dump() { return game->Dump(); }

}  // namespace sudoku_test
