#pragma once
// The real Sudoku scene on the headless backend, wired as the program wires it, with a small
// configuration of hand-made puzzles (known solutions, few open cells) instead of the shipped
// ones, and helpers that tap cells and buttons as a finger would.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/headless/headless_game.h"
#include "platform/json.h"
#include "platform/log.h"
#include "sudoku/board/puzzle_board.h"
#include "sudoku/game/game_manager.h"
#include "sudoku/game/sudoku_config.h"
#include "support/temp_dir.h"

namespace sudoku_test {

// Groups: "easy" (two 9 x 9 files with 3 and 5 open cells), "medium" (one), "mini" (one
// 6 x 6 with 4 open cells). Hints start at `startingHints`, one per advert.
quorvel::Sudoku::SudokuConfig TestConfig(int startingHints = 3);

class SudokuModeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the engine on this test's data folder and opens the Sudoku scene (after the
  // start-up scene and the menu when `throughMenu`, so the ad manager and the analytics are
  // the program's own).
  void Start(bool throughMenu = false);
  void Stop();  // leaves the scene and ends the engine (the save manager saves)
  void Restart(bool throughMenu = false) { Stop(), Start(throughMenu); }

  quorvel::Sudoku::GameManager& GM();
  quorvel::Sudoku::PuzzleBoard& Board();
  quorvel::Sudoku::PuzzleData& Puzzle();  // the puzzle in progress (fails the test when none)

  void TapCell(int row, int col);
  void TapNumber(int n);
  bool Click(const std::string& name);  // settles the frames after the tap
  void Frames(int n);
  // The first open (Blank) cell in reading order.
  std::pair<int, int> FirstOpenCell();
  int WrongNumber(int row, int col);  // a number that is not the cell's solution
  // Fills every open cell but the last with its solution, by taps.
  void SolveAllButOne();
  std::string CurrentScreen();
  std::vector<std::string> OpenPopups();
  // Analytics event names logged since the previous call.
  std::vector<std::string> TakeEvents();
  std::string SavePath() const;
  std::string ReadSaveFile() const;
  void WriteSaveFile(const std::string& text) const;
  eng::Json Dump();

  std::unique_ptr<eng::headless::HeadlessGame> game;
  std::unique_ptr<eng::log::Capture> logs;
  int startingHints = 3;
  int windowWidth = 540, windowHeight = 960;  // a wider window shows letterbox bars

 private:
  std::optional<test::TempDir> tmp_;
  std::string dir_;
};

}  // namespace sudoku_test
