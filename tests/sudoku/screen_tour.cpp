/*
 * Takes the real Sudoku scene through its screens and popups and leaves a board with mixed
 * contents, for tests that inspect what is on display. SetUp only prepares the configuration, so a
 * test calls Start before any of the other helpers. Showing or closing something runs 40 frames
 * afterwards, so that the next step meets a settled picture.
 */
#include "screen_tour.h"

#include <any>

#include "framework/popup_manager.h"
#include "framework/screen_manager.h"
#include "sudoku/scene/sudoku_mode.h"

namespace sudoku_test {

const std::vector<TourPopup>& TourPopups() {
  // Built once, on the first call, so the returned reference stays good. The values are
  // positional, and their types matter: std::any matches exact types only, so a bare literal would
  // be held as a const char* and not as a std::string.
  static const std::vector<TourPopup> popups = {
      {"puzzle_complete", {std::any(std::string("Easy")), std::any(187.0f), std::any(187.0f), std::any(true)}},
      {"game_over", {std::any(std::string("Easy"))}},
      {"settings", {}},
      {"sound_settings", {}},
      {"not_enough_hints",
       {std::any(std::string("hints")), std::any(std::string("Out of hints")),
        std::any(std::string("Watch a short video to get a free hint.")), std::any(true), std::any(false),
        std::any(std::string("WATCH VIDEO")), std::any(1)}},
      {"paused", {}},
      {"confirm_new", {}},
      {"daily_calendar", {}},
  };
  return popups;
}

void ScreenTourTest::SetUp() {
  SudokuModeTest::SetUp();
  // Has to follow the base SetUp, which installs the small test configuration as the source.
  quorvel::Sudoku::SetConfigSource(nullptr);  // the shipped groups, texts and themes
}

void ScreenTourTest::ShowScreen(const std::string& id) {
  quorvel::ScreenManager::Instance()->Show(id);
  Frames(40);
}

void ScreenTourTest::ShowPopup(const std::string& id, const quorvel::PopupData& data) {
  quorvel::PopupManager::Instance()->Show(id, data, nullptr);
  Frames(40);
}

void ScreenTourTest::ClosePopup() {
  quorvel::PopupManager::Instance()->CloseActivePopup();
  Frames(40);
}

void ScreenTourTest::PlaySomeMoves() {
  quorvel::Sudoku::PuzzleData& p = Puzzle();
  // Gathered before the first tap, since the moves below change which cells are Blank.
  std::vector<std::pair<int, int>> open;
  for (int r = 0; r < p.boardSize; ++r)
    for (int c = 0; c < p.boardSize; ++c)
      if (p.GetCellType(r, c) == quorvel::Sudoku::CellType::Blank) open.emplace_back(r, c);
  ASSERT_GE(open.size(), 6u);
  noteCell = open[0], numberCell = open[1], wrongCell = open[2];
  Click("NotesButton");
  TapCell(noteCell.first, noteCell.second);
  for (int k = 1; k <= p.boardSize; ++k) TapNumber(k);
  Click("NotesButton");
  TapCell(numberCell.first, numberCell.second);
  TapNumber(p.GetCorrectNumber(numberCell.first, numberCell.second));
  TapCell(wrongCell.first, wrongCell.second);
  TapNumber(WrongNumber(wrongCell.first, wrongCell.second));
  // A fourth cell takes the hint, so the three remembered cells keep their own contents.
  TapCell(open[3].first, open[3].second);
  Click("HintButton");
}

}  // namespace sudoku_test
