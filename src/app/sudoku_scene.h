#pragma once
// The scene "Sudoku" (build index 3): the framework's save manager, sound manager with the
// mode's sounds, popup manager and screen manager, and the screens and popups of the mode.
namespace app_scenes {
void BuildSudokuScene();
}  // namespace app_scenes
