#pragma once
// The scene "Sudoku" until the Sudoku game is built: its tile, its title and a way home.
namespace app_scenes {
void BuildSudokuPlaceholder();
}  // namespace app_scenes
