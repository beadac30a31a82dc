#pragma once
// Puts the Sudoku mode into the scene "Sudoku", whose framework managers (save manager,
// sound manager, popup manager, screen manager) the scene has made first: the currency,
// theme and game managers, the three screens, the top bar and the popups, and the grants of
// the "hint" and "task" rewarded adverts.
#include <functional>

#include "platform/scene.h"
#include "sudoku/game/sudoku_config.h"

namespace quorvel {
class ScreenManager;
class PopupManager;
}  // namespace quorvel

namespace quorvel::Sudoku {

void BuildSudokuMode(eng::SceneObject* uiRoot, ScreenManager* screens, PopupManager* popups);

// Where the configuration comes from: the shipped files by default; tests hand in their own.
void SetConfigSource(std::function<SudokuConfig()> source);  // empty: the shipped files

}  // namespace quorvel::Sudoku
