#include "app/scene_list.h"

#include "app/placeholder_scenes.h"
#include "block/game_scene.h"
#include "platform/scenes.h"

// One line per scene: a module replaces its placeholder with its own builder here.
void RegisterScenes() {
  eng::scenes::Register(0, "Startup", app_scenes::BuildStartup);
  eng::scenes::Register(1, "Menu", app_scenes::BuildMenuPlaceholder);
  eng::scenes::Register(2, "Game", game_scene::Build);
  eng::scenes::Register(3, "Sudoku", app_scenes::BuildSudokuPlaceholder);
}
