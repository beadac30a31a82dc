#pragma once
// The game's scenes by build index: 0 "Startup", 1 "Menu", 2 "Game", 3 "Sudoku".

namespace app {

void RegisterScenes();

}  // namespace app
