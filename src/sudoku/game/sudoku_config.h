#pragma once
// The configured content of the Sudoku mode, read from "sudoku/config.json" and the puzzle
// folders it names: puzzle groups (the first-entry group is "easy"), the hint currency, the
// rules that are configuration and the texts of the popups. Read once when the mode opens.
//
// Checked as it is read: a puzzle file that cannot be played is logged in one line and left
// out; a group left with no playable file stays (its progress is kept) but deals nothing and
// is logged; a missing "easy" group is logged. Nothing here can stop the mode from opening.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/json.h"
#include "sudoku/currency/currency_info.h"
#include "sudoku/game/puzzle_group_data.h"

namespace quorvel::Sudoku {

struct SudokuConfig {
  std::vector<PuzzleGroupData> puzzleGroups;
  int hintsPerCompletedPuzzle = 1;
  int numLevelsBetweenAds = 3;
  bool numberMistake = false;
  std::string notEnoughPopupId;
  std::vector<CurrencyInfo> currencyInfos;
  std::map<std::string, std::string> texts;  // popup and screen texts by key

  // The configured text for key, or the key itself when there is none.
  std::string Text(const std::string& key) const;
};

// The files of one puzzle folder as (file name, text), in name order.
using PuzzleSource = std::function<std::vector<std::pair<std::string, std::string>>(const std::string& folder)>;
PuzzleSource AssetPuzzleSource();  // folders below the assets folder

SudokuConfig ReadSudokuConfig(const eng::Json& document, const PuzzleSource& source);
// "sudoku/config.json" from the assets with AssetPuzzleSource; an unreadable file is logged
// and gives the defaults with no groups.
SudokuConfig LoadSudokuConfig();

}  // namespace quorvel::Sudoku
