#pragma once
// What the layout and the contrast tests both walk through: the real scene on the shipped
// configuration (groups, texts, themes), screens and popups shown the framework's way and
// settled, every popup with the data it is shown with, and a board in play.
#include <string>
#include <utility>
#include <vector>

#include "framework/popup.h"
#include "sudoku_fixture.h"

namespace sudoku_test {

struct TourPopup {
  const char* id;
  quorvel::PopupData data;
};
// Every popup of the game screen, with its data: completion, game over, the settings, the
// sound settings, out of hints, paused, the new-puzzle question, the month calendar.
const std::vector<TourPopup>& TourPopups();

class ScreenTourTest : public SudokuModeTest {
 protected:
  void SetUp() override;

  void ShowScreen(const std::string& id);  // and let its entrance finish
  void ShowPopup(const std::string& id, const quorvel::PopupData& data = {});
  void ClosePopup();  // the top one, as cancelled

  // A board in play: notes in one open cell, a right and a wrong number, a hint taken.
  void PlaySomeMoves();
  std::pair<int, int> noteCell, numberCell, wrongCell;
};

}  // namespace sudoku_test
